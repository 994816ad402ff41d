#include "data/image/FolderImageFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>

#include "data/image/PhotoName.h"
#include "util/files/AppFolders.h"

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

// Straight into the vector, sized to the file (a backup reads gigabytes this way); a file that
// grows meanwhile is read to its end all the same.
bool readAll(int fd, std::vector<uint8_t>& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    constexpr size_t STEP = 64 * 1024;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (true) {
        if (done == bytes.size()) bytes.resize(done + STEP);
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return true;
}

// flush waits for this many files at once: the file system then commits its journal once for
// the waits that come together, where one thread would pay a commit and a disk flush per file.
constexpr size_t SYNC_THREADS = 8;

// A file that is gone has nothing left to keep.
bool syncData(const fs::path& path) {
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return errno == ENOENT;
    return ::fdatasync(fd.get()) == 0;
}

// Every file's data on the disk, with up to SYNC_THREADS waits at once; false when one failed.
bool syncAll(const fs::path& dir, const std::vector<std::string>& names) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        for (size_t i = next++; i < names.size(); i = next++) {
            if (!syncData(dir / names[i])) failed = true;
        }
    };
    std::vector<std::jthread> helpers;
    try {
        while (helpers.size() + 1 < std::min(SYNC_THREADS, names.size())) {
            helpers.emplace_back(work);
        }
    } catch (const std::system_error&) {  // no more threads: fewer of them do the same work
    }
    work();
    helpers.clear();
    return !failed;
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
    std::vector<std::string> names;
    {
        const std::lock_guard lock(mutex_);
        names.swap(unflushed_);
    }
    const fs::path dir = folder();
    const Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The folder last, for the names of files whose data is there.
    return fd.get() >= 0 && syncAll(dir, names) && ::fsync(fd.get()) == 0;
}

std::optional<std::string> FolderImageFileStore::put(std::string_view fileName,
                                                     const std::vector<uint8_t>& bytes, bool sync) {
    if (!PhotoName::isValid(fileName)) return std::nullopt;
    const fs::path dir = folder();
    try {
        // Photos of a collection are nobody else's to see.
        util::AppFolders::ensurePrivate(dir);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string temporary = (dir / ".writing-XXXXXX").string();
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    bool written = writeAll(fd.get(), bytes);
    if (written && sync) {
        written = ::fdatasync(fd.get()) == 0;
    } else if (written) {
        // Only starts the writeback, so that little is left for flush to wait for; a failure
        // of it shows there.
        (void)::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    written = written && fd.close();
    if (!written || ::rename(temporary.c_str(), (dir / fileName).c_str()) != 0) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    if (!sync) {
        const std::lock_guard lock(mutex_);
        unflushed_.emplace_back(fileName);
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

std::optional<std::vector<uint8_t>> FolderImageFileStore::readAnyName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".."
        || fileName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    const Descriptor dir(::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return std::nullopt;
    // No link is followed, and a pipe or device never blocks the open: readAll takes regular
    // files alone.
    const Descriptor fd(::openat(dir.get(), std::string(fileName).c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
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
