#include "util/files/FileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "util/files/NoSpaceError.h"

namespace cartavo::util {
namespace {

// Large enough that an archive's small headers do not each cost a system call.
constexpr size_t BUFFER_SIZE = 64 * 1024;

// The failure of a write or close that has just set errno.
[[noreturn]] void writeFailed(const std::string& path) {
    const std::string message = "couldn't write " + path;
    if (errno == ENOSPC || errno == EDQUOT) throw NoSpaceError(message);
    throw std::runtime_error(message);
}

}  // namespace

std::unique_ptr<FileSink> FileSink::create(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        // A folder that cannot be made shows up as the open's failure below.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path.substr(0, slash)), ignored);
    }
    // Owner-only: what the app writes (a backup of the whole collection, an export) is the
    // user's alone until they hand it on. Not inherited by child processes.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("can't create " + path);
    }
    std::setvbuf(file, nullptr, _IOFBF, BUFFER_SIZE);
    return std::unique_ptr<FileSink>(new FileSink(file, path));
}

FileSink::~FileSink() {
    if (file_ != nullptr) std::fclose(file_);
}

void FileSink::write(std::span<const uint8_t> bytes) {
    if (file_ == nullptr) throw std::logic_error("write after close of " + path_);
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) writeFailed(path_);
}

void FileSink::close() {
    if (file_ == nullptr) return;
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) writeFailed(path_);
}

}  // namespace cartavo::util
