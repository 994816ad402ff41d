#include "util/files/TemporaryFolderClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace cartavo::util {
namespace fs = std::filesystem;
namespace {

int lock(int fd, int operation) noexcept {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Every entry of the folder, whatever it is; a link is removed, never followed.
size_t clearFolder(const fs::path& folder) noexcept {
    size_t cleared = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;  // what cannot go stays for the next start
        if (fs::remove_all(it->path(), ignored) > 0) ++cleared;
    }
    return cleared;
}

}  // namespace

TemporaryFolderClaim TemporaryFolderClaim::claim(const fs::path& folder) noexcept {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {-1, 0};
    size_t cleared = 0;
    // Alone: no other process holds even a shared claim.
    if (lock(fd, LOCK_EX | LOCK_NB) == 0) cleared = clearFolder(folder);
    // From the exclusive lock to the shared one, or straight to it beside a running instance
    // (waiting while another start clears). Another start that clears in the gap finds nothing
    // of this process's yet.
    if (lock(fd, LOCK_SH) != 0) {
        ::close(fd);
        return {-1, cleared};
    }
    return {fd, cleared};
}

TemporaryFolderClaim::TemporaryFolderClaim(TemporaryFolderClaim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), cleared_(other.cleared_) {}

TemporaryFolderClaim& TemporaryFolderClaim::operator=(TemporaryFolderClaim&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        cleared_ = other.cleared_;
    }
    return *this;
}

TemporaryFolderClaim::~TemporaryFolderClaim() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace cartavo::util
