#include "util/files/AppFolders.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace cartavo::util {
namespace fs = std::filesystem;
namespace {

fs::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // The XDG rules ignore relative paths: they would depend on the working directory.
    if (value == nullptr || *value == '\0' || value[0] != '/') return {};
    return fs::path(value);
}

}  // namespace

void AppFolders::ensurePrivate(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create folder " + folder.string() + ": "
                                 + error.message());
    }
    if (!fs::is_directory(folder, error)) {
        throw std::runtime_error("not a folder: " + folder.string());
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) {
        throw std::runtime_error("cannot restrict folder " + folder.string() + ": "
                                 + error.message());
    }
}

fs::path AppFolders::data() {
    fs::path base = fromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        const fs::path home = fromEnvironment("HOME");
        if (home.empty()) throw std::runtime_error("no data folder: HOME is not set");
        base = home / ".local" / "share";
    }
    fs::path folder = base / "cartavo";
    ensurePrivate(folder);
    return folder;
}

fs::path AppFolders::temporary() {
    const fs::path runtime = fromEnvironment("XDG_RUNTIME_DIR");
    fs::path folder = runtime.empty() ? data() / "tmp" : runtime / "cartavo";
    ensurePrivate(folder);
    return folder;
}

}  // namespace cartavo::util
