#include "util/SharedLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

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

SharedLibrary SharedLibrary::openModule(std::string_view name) {
    const std::string fileName = "lib" + std::string(name) + ".so";
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string reasons;
    for (const std::filesystem::path& folder :
         {error ? std::filesystem::path() : program.parent_path(),
          std::filesystem::path(CARTAVO_MODULE_DIR)}) {
        if (folder.empty()) continue;
        const std::filesystem::path candidate = folder / fileName;
        if (!std::filesystem::exists(candidate, error)) {
            reasons += (reasons.empty() ? "" : "; ") + candidate.string() + " is missing";
            continue;
        }
        return open(candidate.string());
    }
    throw SharedLibraryError("cannot load module " + std::string(name) + ": " + reasons);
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
