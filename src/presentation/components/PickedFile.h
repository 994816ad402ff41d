#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "domain/repository/LocalFile.h"

namespace cartavo::presentation {

/// A document the user picked (ZipFileOpener), as QML hands it to a view model. The user's own
/// file is only ever read: `localCopy` copies it into the app's private temporary folder first,
/// and everything after (reading, restoring, deleting the copy) works on the copy. Copyable value;
/// safe to use on any thread.
class PickedFile {
    Q_GADGET
    QML_VALUE_TYPE(pickedFile)
    Q_PROPERTY(QUrl url READ url CONSTANT)

public:
    using LocalFileMaker = std::function<std::shared_ptr<domain::LocalFile>(const std::string&)>;

    PickedFile() = default;
    /// `copies`: the folder the copy goes to (the app's private temporary folder in the app).
    PickedFile(QUrl url, LocalFileMaker localFiles, std::filesystem::path copies)
        : url_(std::move(url)), localFiles_(std::move(localFiles)), copies_(std::move(copies)) {}

    [[nodiscard]] QUrl url() const { return url_; }

    /// Copies the picked document into a new file of its own (owner-only) in the copies folder
    /// and returns that file; deleting it once done is the caller's business. Blocking, for a
    /// worker thread; honours cancellation between blocks (a cut-short copy is removed). Fails
    /// with std::runtime_error "can't read " + the document's file name when it is no local file
    /// or cannot be read, "couldn't write " + the copy's path when the copy fails, and when no
    /// way to make LocalFiles was given.
    [[nodiscard]] std::shared_ptr<domain::LocalFile> localCopy() const;

private:
    QUrl url_;
    LocalFileMaker localFiles_;
    std::filesystem::path copies_;
};

}  // namespace cartavo::presentation
