#include "util/files/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cartavo::util {

std::unique_ptr<FileBytes> FileBytes::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("can't read " + path);
    struct stat status {};
    const off_t end = ::fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode)
                          ? ::lseek(fd, 0, SEEK_END)
                          : off_t{-1};
    if (end < 0) {
        ::close(fd);
        throw std::runtime_error("can't read " + path);
    }
    return std::unique_ptr<FileBytes>(new FileBytes(fd, static_cast<uint64_t>(end), path));
}

FileBytes::~FileBytes() {
    ::close(fd_);
}

size_t FileBytes::read(uint64_t position, std::span<uint8_t> into) {
    if (position >= size_) return 0;
    const size_t wanted = std::min<uint64_t>(into.size(), size_ - position);
    size_t done = 0;
    while (done < wanted) {
        const ssize_t n =
            ::pread(fd_, into.data() + done, wanted - done, static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("can't read " + path_);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done < wanted) {
        throw std::runtime_error("read " + std::to_string(done) + " of " + std::to_string(wanted)
                                 + " bytes of " + path_);
    }
    return done;
}

}  // namespace cartavo::util
