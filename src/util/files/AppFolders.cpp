#include "util/files/AppFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace cartavo::util {
namespace fs = std::filesystem;
namespace {

constexpr mode_t OWNER_ONLY = S_IRWXU;

fs::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // The XDG rules ignore relative paths: they would depend on the working directory.
    if (value == nullptr || *value == '\0' || value[0] != '/') return {};
    return fs::path(value);
}

// `$variable` where it holds an absolute path, else `$HOME/underHome`, as the XDG rules say.
fs::path xdgBase(const char* variable, const fs::path& underHome, const char* folder) {
    fs::path base = fromEnvironment(variable);
    if (!base.empty()) return base;
    const fs::path home = fromEnvironment("HOME");
    if (home.empty()) throw std::runtime_error(std::string("no ") + folder + ": HOME is not set");
    return home / underHome;
}

}  // namespace

void AppFolders::ensurePrivate(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(folder, error)) {
        // Each missing folder is made owner-only as it is made, so none is ever wider.
        fs::path made;
        for (const auto& part : folder) {
            made /= part;
            if (::mkdir(made.c_str(), OWNER_ONLY) != 0 && errno != EEXIST) {
                const std::error_code cause(errno, std::generic_category());
                throw std::system_error(cause, "cannot create folder " + folder.string());
            }
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw std::runtime_error("not a folder: " + folder.string());
    }
    // Rights are changed only where they are wrong: a file system may refuse chmod even where
    // nothing would change.
    if ((info.st_mode & 07777) == OWNER_ONLY) return;
    if (::chmod(folder.c_str(), OWNER_ONLY) == 0) return;
    const std::error_code cause(errno, std::generic_category());
    // Nothing can be written into a folder that cannot be written, so nothing leaks there
    // either: its owner decides, and the app opens what is there for reading.
    if (!isWritable(folder)) return;
    throw std::system_error(cause, "cannot restrict folder " + folder.string());
}

bool AppFolders::isWritable(const fs::path& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

fs::path AppFolders::data() {
    fs::path folder =
        xdgBase("XDG_DATA_HOME", fs::path(".local") / "share", "data folder") / "cartavo";
    ensurePrivate(folder);
    return folder;
}

fs::path AppFolders::temporary() {
    // On disk, not in $XDG_RUNTIME_DIR: that is a small tmpfs in memory, and a backup archive
    // written here first can take gigabytes.
    fs::path folder = xdgBase("XDG_CACHE_HOME", ".cache", "temporary folder") / "cartavo" / "tmp";
    ensurePrivate(folder);
    return folder;
}

}  // namespace cartavo::util
