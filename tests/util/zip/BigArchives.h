#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "util/files/ByteSink.h"
#include "util/files/RandomAccessBytes.h"
#include "util/zip/StoredZipWriter.h"

// Archives of gigabytes without the gigabytes: the data of large entries is zero pages that are
// never backed, and the sinks below keep such data as holes.
namespace cartavo::util::bigarchives {

/// Zero pages mapped but never backed: a span of gigabytes without the memory.
class ZeroPages {
public:
    explicit ZeroPages(size_t size) : size_(size) {
        data_ =
            ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (data_ == MAP_FAILED) throw std::runtime_error("mmap failed");
    }
    ~ZeroPages() { ::munmap(data_, size_); }
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;
    [[nodiscard]] std::span<const uint8_t> first(size_t n) const {
        return {static_cast<const uint8_t*>(data_), n};
    }
    /// Whether `bytes` lie in these pages, so that a sink can skip them.
    [[nodiscard]] bool holds(std::span<const uint8_t> bytes) const noexcept {
        const auto* begin = static_cast<const uint8_t*>(data_);
        return !bytes.empty() && bytes.data() >= begin
               && bytes.data() + bytes.size() <= begin + size_;
    }

private:
    void* data_;
    size_t size_;
};

/// An archive in memory whose zero runs are holes: the written bytes are kept, the zero pages'
/// are only counted; reading a hole gives zeros.
class HoleArchive final : public ByteSink, public RandomAccessBytes {
public:
    explicit HoleArchive(const ZeroPages& zeros) : zeros_(zeros) {}

    void write(std::span<const uint8_t> bytes) override {
        if (zeros_.holds(bytes)) {
            size_ += bytes.size();
            return;
        }
        pieces_.push_back({size_, std::vector<uint8_t>(bytes.begin(), bytes.end())});
        size_ += bytes.size();
    }
    void close() override {}

    uint64_t size() override { return size_; }
    size_t read(uint64_t position, std::span<uint8_t> into) override {
        if (position >= size_) return 0;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(into.size(), size_ - position));
        std::fill_n(into.begin(), n, uint8_t{0});
        for (const Piece& piece : pieces_) {
            const uint64_t end = piece.at + piece.bytes.size();
            if (end <= position || piece.at >= position + n) continue;
            const uint64_t from = std::max(piece.at, position);
            const uint64_t to = std::min(end, position + n);
            std::memcpy(into.data() + (from - position), piece.bytes.data() + (from - piece.at),
                        static_cast<size_t>(to - from));
        }
        return n;
    }

private:
    struct Piece {
        uint64_t at;
        std::vector<uint8_t> bytes;
    };
    const ZeroPages& zeros_;
    std::vector<Piece> pieces_;
    uint64_t size_ = 0;
};

/// A file whose zero runs are holes (a sparse file), for tools that read the archive from disk.
class SparseFileSink final : public ByteSink {
public:
    SparseFileSink(const std::string& path, const ZeroPages& zeros)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)), zeros_(zeros) {
        if (fd_ < 0) throw std::runtime_error("can't create " + path);
    }
    ~SparseFileSink() override {
        if (fd_ >= 0) ::close(fd_);
    }
    SparseFileSink(const SparseFileSink&) = delete;
    SparseFileSink& operator=(const SparseFileSink&) = delete;

    void write(std::span<const uint8_t> bytes) override {
        if (!zeros_.holds(bytes)) {
            for (size_t done = 0; done < bytes.size();) {
                const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                           static_cast<off_t>(size_ + done));
                if (n <= 0) throw std::runtime_error("couldn't write the sparse file");
                done += static_cast<size_t>(n);
            }
        }
        size_ += bytes.size();
    }
    void close() override {
        // A hole at the very end needs the file's length set.
        if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0 || ::close(fd_) != 0) {
            fd_ = -1;
            throw std::runtime_error("couldn't close the sparse file");
        }
        fd_ = -1;
    }

private:
    int fd_;
    const ZeroPages& zeros_;
    uint64_t size_ = 0;
};

inline constexpr uint64_t FOUR_GIB = uint64_t{1} << 32;

/// The large archive of the tests, 6 GiB: "first" (1 byte), "two-gib" (2^31 zeros, the first
/// ZIP64 size), "between" (2 bytes, its header between 2 and 4 GiB), "four-gib" (2^32 zeros: past
/// any 32-bit field), "after" (3 bytes, its header past 4 GiB). `zeros` holds at least 4 GiB.
inline void writeSixGigabytes(ByteSink& sink, const ZeroPages& zeros) {
    const auto text = [](std::string_view t) {
        return std::span(reinterpret_cast<const uint8_t*>(t.data()), t.size());
    };
    StoredZip::Writer writer(sink);
    writer.add("first", text("1"));
    writer.add("two-gib", zeros.first(size_t{1} << 31));
    writer.add("between", text("22"));
    writer.add("four-gib", zeros.first(FOUR_GIB));
    writer.add("after", text("333"));
    writer.finish();
}

}  // namespace cartavo::util::bigarchives
