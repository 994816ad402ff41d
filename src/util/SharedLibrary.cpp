#include "util/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace cartavo::util {

namespace {

std::string lastError() {
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

SharedLibrary SharedLibrary::open(const std::string& file) {
    // Local binding: a module's symbols never stand in for the program's own.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) throw SharedLibraryError("cannot load " + file + ": " + lastError());
    return SharedLibrary(handle, file);
}

std::string_view SharedLibrary::buildId() noexcept {
    return CARTAVO_BUILD_ID;
}

SharedLibrary SharedLibrary::openModule(std::string_view name) {
    const std::string fileName = "lib" + std::string(name) + ".so";
    std::vector<std::filesystem::path> folders;
    if (const char* named = std::getenv(MODULE_FOLDER_VARIABLE); named != nullptr && *named) {
        folders.emplace_back(named);
    } else {
        std::error_code error;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            folders.push_back(program.parent_path());
            folders.push_back(program.parent_path().parent_path() / "modules");
        }
    }
    std::string reasons;
    const auto refuse = [&reasons](const std::string& reason) {
        reasons += (reasons.empty() ? "" : "; ") + reason;
    };
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path candidate = folder / fileName;
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            refuse(candidate.string() + " is missing");
            continue;
        }
        std::optional<SharedLibrary> library;
        try {
            library.emplace(open(candidate.string()));
        } catch (const SharedLibraryError& failure) {
            refuse(failure.what());
            continue;
        }
        using BuildIdFunction = const char*();
        auto* const idOf =
            reinterpret_cast<BuildIdFunction*>(dlsym(library->handle_, MODULE_BUILD_ID_SYMBOL));
        // Copied: the text lives in the module, which is closed below when it is refused.
        const std::optional<std::string> id =
            idOf != nullptr ? std::optional<std::string>(idOf()) : std::nullopt;
        if (id == buildId()) return std::move(*library);
        dlclose(library->handle_);
        refuse(candidate.string() + " is of another build (" + (id ? "build " + *id : "no build id")
               + ", this program's is " + std::string(buildId()) + ")");
    }
    throw SharedLibraryError("cannot load module " + std::string(name) + ": "
                             + (reasons.empty() ? "no folder to look in" : reasons));
}

void* SharedLibrary::symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle_, name);
    if (address == nullptr) {
        throw SharedLibraryError(file_ + " has no " + name + ": " + lastError());
    }
    return address;
}

}  // namespace cartavo::util
