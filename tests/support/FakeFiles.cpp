#include "support/FakeFiles.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace cartavo::testing {
namespace {

// Runs the hook of `operation`; its failure becomes `prefix` + the path.
void enter(CallLog& calls, const char* operation, const std::string& prefix,
           const std::string& path) {
    try {
        calls.enter(operation);
    } catch (const std::exception&) {
        throw std::runtime_error(prefix + path);
    }
}

class FakeBytes final : public domain::RandomAccessBytes {
public:
    explicit FakeBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint64_t size() override { return bytes_.size(); }
    size_t read(uint64_t position, std::span<uint8_t> into) override {
        if (position >= bytes_.size()) return 0;
        const size_t count = std::min<size_t>(into.size(), bytes_.size() - position);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position), count, into.begin());
        return count;
    }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace

class FakeLocalFile final : public domain::LocalFile {
public:
    FakeLocalFile(FakeFiles& files, std::string path) : files_(files), path_(std::move(path)) {}

    const std::string& path() const override { return path_; }

    std::unique_ptr<domain::RandomAccessBytes> open() override {
        enter(files_.calls_, "open", "can't read ", path_);
        std::lock_guard lock(files_.mutex_);
        const auto it = files_.files_.find(path_);
        if (it == files_.files_.end()) throw std::runtime_error("can't read " + path_);
        return std::make_unique<FakeBytes>(it->second);
    }

    std::unique_ptr<domain::ByteSink> sink() override {
        enter(files_.calls_, "sink", "can't create ", path_);
        std::lock_guard lock(files_.mutex_);
        files_.files_.insert_or_assign(path_, std::vector<uint8_t>{});
        return std::make_unique<Sink>(files_, path_);
    }

    bool remove() noexcept override {
        std::lock_guard lock(files_.mutex_);
        return files_.files_.erase(path_) > 0;
    }

private:
    class Sink final : public domain::ByteSink {
    public:
        Sink(FakeFiles& files, std::string path) : files_(files), path_(std::move(path)) {}

        void write(std::span<const uint8_t> bytes) override {
            if (closed_) throw std::logic_error("write after close of " + path_);
            enter(files_.calls_, "write", "couldn't write ", path_);
            std::lock_guard lock(files_.mutex_);
            auto& content = files_.files_[path_];
            content.insert(content.end(), bytes.begin(), bytes.end());
        }
        void close() override {
            if (closed_) return;
            closed_ = true;
            enter(files_.calls_, "close", "couldn't write ", path_);
        }

    private:
        FakeFiles& files_;
        std::string path_;
        bool closed_ = false;
    };

    FakeFiles& files_;
    std::string path_;
};

std::shared_ptr<domain::LocalFile> FakeFiles::file(std::string path) {
    return std::make_shared<FakeLocalFile>(*this, std::move(path));
}

bool FakeFiles::exists(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return files_.contains(path);
}

std::optional<std::vector<uint8_t>> FakeFiles::read(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = files_.find(path);
    return it == files_.end() ? std::nullopt : std::optional(it->second);
}

void FakeFiles::write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    files_.insert_or_assign(path, bytes);
}

void FakeFiles::write(const std::string& path, const std::string& text) {
    write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> FakeFiles::paths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : files_) paths.push_back(path);
    return paths;
}

}  // namespace cartavo::testing
