#include "platform/camera/QtCameraModule.h"

#include <string>

#include "util/AppLog.h"
#include "util/SharedLibrary.h"

namespace cartavo::platform {
namespace {

constexpr std::string_view TAG = "Camera";

QtCameraBackend* backend() {
    // Static: loaded by the first caller, the others wait; the module stays loaded until exit.
    static QtCameraBackend* const loaded = QtCameraModule::load(QtCameraModule::NAME);
    return loaded;
}

}  // namespace

QtCameraBackend* QtCameraModule::load(std::string_view name) {
    try {
        const util::SharedLibrary module = util::SharedLibrary::openModule(name);
        QtCameraBackend* made =
            module.function<QtCameraBackendFactory>(QT_CAMERA_BACKEND_FACTORY)();
        if (made == nullptr) {
            util::AppLog::log(TAG,
                              [&] { return module.file() + " made no camera backend: no camera"; });
        }
        return made;
    } catch (const util::SharedLibraryError& error) {
        util::AppLog::log(TAG, [&] { return std::string(error.what()) + ": no camera"; });
        return nullptr;
    }
}

std::vector<VideoInput> QtCameraModule::videoInputs() {
    const QtCameraBackend* module = backend();
    return module != nullptr ? module->videoInputs() : std::vector<VideoInput>();
}

std::unique_ptr<CameraControls> QtCameraModule::controlsFor(const VideoInput& input) {
    const QtCameraBackend* module = backend();
    return module != nullptr ? module->controlsFor(input) : nullptr;
}

}  // namespace cartavo::platform
