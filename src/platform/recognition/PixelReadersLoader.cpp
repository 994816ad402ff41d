#include "platform/recognition/PixelReadersLoader.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "util/AppLog.h"
#include "util/SharedLibrary.h"

namespace cartavo::platform {
namespace {

constexpr std::string_view TAG = "PixelReaders";

}  // namespace

readers::PixelReaders& PixelReadersLoader::get() {
    // A load that throws leaves the static unset, so the next call tries again.
    static readers::PixelReaders& module = load("cartavo_readers");
    return module;
}

readers::PixelReaders& PixelReadersLoader::load(std::string_view name) {
    try {
        const auto module = util::SharedLibrary::openModule(name);
        return *module.function<readers::PixelReadersEntry>(readers::PIXEL_READERS_ENTRY)();
    } catch (const util::SharedLibraryError& error) {
        util::AppLog::log(TAG,
                          [&] { return std::string("photos cannot be read: ") + error.what(); });
        // A broken installation, which the user would otherwise only see as photos that never
        // read: said once on standard error too, where the release build's log is silent.
        static std::atomic_flag told;
        if (!told.test_and_set()) {
            std::fprintf(stderr, "cartavo: photos cannot be read: %s\n", error.what());
        }
        throw;
    }
}

}  // namespace cartavo::platform
