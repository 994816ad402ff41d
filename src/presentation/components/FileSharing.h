#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <optional>
#include <vector>

#include "presentation/components/SharedFile.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// For FileSharer: the desktop's share sheet is a save dialog, so sharing a file is saving a
/// copy where the user chooses. `prepare` puts a SharedFile on disk (its own file as it is, or
/// its bytes written atomically as its name in the app's private temporary folder, replacing a
/// file of that name) and gives the path, or an empty text when that fails or the name is not a
/// plain file name; `saveTo` then copies that file to the place the dialog answered (chosenPath),
/// atomically (the place holds its old content or all of the new), and reports `saved` or
/// `failed` with the text to show, in the active language.
///
/// The prepared file is handed over once: it is deleted (the SharedFile's own file too, such as
/// a backup archive) when the copy to the chosen place ends, saved or failed, when `discard`
/// says the user chose no place, when a later `prepare` puts another file in its place, and when
/// this object goes. A path `saveTo` is given that `prepare` did not give is never deleted.
///
/// Threads: GUI thread; `prepare` writes on the calling thread (the shared files are small),
/// `saveTo` copies on the I/O pool and signals on the GUI thread.
class FileSharing : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FileSharing(QObject* parent = nullptr);
    ~FileSharing() override;

    Q_INVOKABLE [[nodiscard]] QString prepare(const cartavo::presentation::SharedFile& file);
    /// Copies `path` to the place `destination` names, `suffix` added to a name without one.
    Q_INVOKABLE void saveTo(const QString& path, const QUrl& destination, const QString& suffix);
    /// The user closed the dialog without a place: the prepared file goes.
    Q_INVOKABLE void discard();
    /// Where the file dialogs open: the user's documents folder where it exists, else their home.
    Q_INVOKABLE [[nodiscard]] static QUrl startFolder();
    /// The file the save dialog offers: `name` in startFolder().
    Q_INVOKABLE [[nodiscard]] static QUrl offeredFile(const QString& name);
    /// The extension of a file name without its dot ("zip" for "backup.zip"), or empty.
    Q_INVOKABLE [[nodiscard]] static QString suffixOf(const QString& name);

    /// Where bytes are written; by default the app's private temporary folder.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

    /// The local path a file dialog's answer names, `suffix` added (after a dot) to a file name
    /// that has none; empty for an answer that names no local file. Qt 6.4's own save dialog
    /// answers a typed name as a bare path (no `file:` scheme) joined to its folder with a '/', so
    /// an absolute path typed there reads "<folder>//<path>" and is taken as typed; in a bare
    /// path '#', '?' and '%' are the user's characters, not parts of an address. A desktop's
    /// native dialog answers with a `file:` address.
    [[nodiscard]] static QString chosenPath(const QUrl& answer, const QString& suffix);

Q_SIGNALS:
    /// "Saved to <path>".
    void saved(const QString& message);
    /// Why nothing was saved.
    void failed(const QString& message);

private:
    /// A file prepared for the user, to delete once handed over.
    struct Prepared {
        QString path;
        SharedFile file;
    };
    static void remove(const Prepared& prepared);
    [[nodiscard]] QString writePrepared(const SharedFile& file) const;
    /// The copy of `path` ended: the file goes.
    void handedOver(const QString& path);

    std::filesystem::path folder_;
    std::optional<Prepared> pending_;
    /// Those whose copy to the chosen place runs.
    std::vector<Prepared> copying_;
    // Last, so that a copy in progress ends before the rest goes.
    util::TaskScope scope_;
};

/// Copies `from` to `to` through a temporary file beside `to` that replaces it only once
/// complete; throws std::runtime_error on failure, leaving `to` as it was. Blocking; honours
/// cancellation between blocks.
void copyFileAtomically(const QString& from, const QString& to);

}  // namespace cartavo::presentation
