#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <filesystem>

#include "presentation/components/SharedFile.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// For FileSharer: the desktop's share sheet is a save dialog, so sharing a file is saving a
/// copy where the user chooses. `prepare` puts a SharedFile on disk (its own file as it is, or
/// its bytes written atomically as its name in the app's private temporary folder, replacing a
/// file of that name) and gives the path, or an empty text when that fails or the name is not a
/// plain file name; `saveTo` then copies that file to the chosen place, atomically (the place
/// holds its old content or all of the new), and reports `saved` or `failed`.
///
/// Threads: GUI thread; `prepare` writes on the calling thread (the shared files are small),
/// `saveTo` copies on the I/O pool and signals on the GUI thread.
class FileSharing : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FileSharing(QObject* parent = nullptr);
    ~FileSharing() override;

    Q_INVOKABLE [[nodiscard]] QString prepare(const cartavo::presentation::SharedFile& file) const;
    Q_INVOKABLE void saveTo(const QString& path, const QUrl& destination);
    /// Where the save dialog opens: the user's documents folder (their home when there is none).
    Q_INVOKABLE [[nodiscard]] static QUrl saveFolder();
    /// The extension of a file name without its dot ("zip" for "backup.zip"), or empty.
    Q_INVOKABLE [[nodiscard]] static QString suffixOf(const QString& name);

    /// Where bytes are written; by default the app's private temporary folder.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

Q_SIGNALS:
    void saved(const QUrl& destination);
    /// `reason`: a short English text for the log.
    void failed(const QString& reason);

private:
    std::filesystem::path folder_;
    // Last, so that a copy in progress ends before the rest goes.
    util::TaskScope scope_;
};

/// Copies `from` to `to` through a temporary file beside `to` that replaces it only once
/// complete; throws std::runtime_error on failure, leaving `to` as it was. Blocking; honours
/// cancellation between blocks.
void copyFileAtomically(const QString& from, const QString& to);

}  // namespace cartavo::presentation
