#include "presentation/components/FilePicking.h"

#include <QQmlEngine>

#include "presentation/ScreenRegistry.h"
#include "presentation/components/ComponentServices.h"
#include "presentation/components/FileSharing.h"
#include "util/AppLog.h"
#include "util/files/AppFolders.h"

namespace cartavo::presentation {

void FilePicking::componentComplete() {
    if (!localFiles_) {
        localFiles_ = ScreenRegistry::of(qmlEngine(this)).services<ComponentServices>()->localFiles;
    }
}

PickedFile FilePicking::pickedFile(const QUrl& url) const {
    std::filesystem::path copies = copies_;
    if (copies.empty()) {
        try {
            copies = util::AppFolders::temporary();
        } catch (const std::exception& failure) {
            // The copy then fails with its own error, reported by whoever asks for it.
            util::AppLog::log("FilePicking", [&] { return std::string(failure.what()); });
        }
    }
    return PickedFile(url, localFiles_, std::move(copies));
}

QUrl FilePicking::startFolder() {
    return FileSharing::startFolder();
}

}  // namespace cartavo::presentation
