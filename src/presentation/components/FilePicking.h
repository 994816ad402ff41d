#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <filesystem>

#include "presentation/components/PickedFile.h"

namespace cartavo::presentation {

/// For ZipFileOpener: turns the url a file dialog chose into a PickedFile that copies into the
/// app's private temporary folder and makes its LocalFile with the engine's ComponentServices.
/// GUI thread.
class FilePicking : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    explicit FilePicking(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE [[nodiscard]] cartavo::presentation::PickedFile pickedFile(const QUrl& url) const;
    /// Where the dialog opens (as FileSharing::startFolder).
    Q_INVOKABLE [[nodiscard]] static QUrl startFolder();

    /// Where copies go; by default the app's private temporary folder, resolved at each pick.
    void setCopyFolder(std::filesystem::path folder) { copies_ = std::move(folder); }
    void setLocalFiles(PickedFile::LocalFileMaker localFiles) {
        localFiles_ = std::move(localFiles);
    }

    void classBegin() override {}
    void componentComplete() override;

private:
    PickedFile::LocalFileMaker localFiles_;
    std::filesystem::path copies_;
};

}  // namespace cartavo::presentation
