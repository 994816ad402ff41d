#include "data/image/FolderImageFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "data/image/PhotoName.h"

namespace cartavo::data {
namespace fs = std::filesystem;
namespace {

// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const noexcept { return fd_; }
    [[nodiscard]] bool close() noexcept {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

bool readAll(int fd, std::vector<uint8_t>& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
           || c == '.' || c == '_' || c == '~' || c == '/';
}

std::string fileUrl(const fs::path& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path.string()) {
        if (isUnreserved(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += HEX[c >> 4];
            url += HEX[c & 0x0F];
        }
    }
    return url;
}

}  // namespace

FolderImageFileStore::FolderImageFileStore(fs::path dataFolder, std::string directoryName)
    : dataFolder_(std::move(dataFolder)), directoryName_(std::move(directoryName)) {}

std::optional<std::string> FolderImageFileStore::write(std::string_view fileName,
                                                       const std::vector<uint8_t>& bytes) {
    return put(fileName, bytes, true);
}

std::optional<std::string> FolderImageFileStore::writeDeferred(std::string_view fileName,
                                                               const std::vector<uint8_t>& bytes) {
    return put(fileName, bytes, false);
}

bool FolderImageFileStore::flush() {
    const Descriptor fd(::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::syncfs(fd.get()) == 0;
}

std::optional<std::string> FolderImageFileStore::put(std::string_view fileName,
                                                     const std::vector<uint8_t>& bytes, bool sync) {
    if (!PhotoName::isValid(fileName)) return std::nullopt;
    const fs::path dir = folder();
    std::error_code error;
    fs::create_directories(dir, error);
    std::string temporary = (dir / ".writing-XXXXXX").string();
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    const bool written =
        writeAll(fd.get(), bytes) && (!sync || ::fdatasync(fd.get()) == 0) && fd.close();
    if (!written || ::rename(temporary.c_str(), (dir / fileName).c_str()) != 0) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return std::string(fileName);
}

std::optional<std::vector<uint8_t>> FolderImageFileStore::read(std::string_view fileName) {
    if (!PhotoName::isValid(fileName)) return std::nullopt;
    Descriptor fd(::open((folder() / fileName).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!readAll(fd.get(), bytes)) return std::nullopt;
    return bytes;
}

bool FolderImageFileStore::remove(std::string_view fileName) {
    if (!PhotoName::isValid(fileName)) return false;
    return ::unlink((folder() / fileName).c_str()) == 0;
}

std::optional<std::string> FolderImageFileStore::uriFor(std::string_view fileName) const {
    if (!PhotoName::isValid(fileName)) return std::nullopt;
    std::error_code error;
    const fs::path absolute = fs::absolute(folder() / fileName, error);
    if (error) return std::nullopt;
    return fileUrl(absolute);
}

}  // namespace cartavo::data
