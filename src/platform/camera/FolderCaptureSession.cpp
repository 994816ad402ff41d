#include "platform/camera/FolderCaptureSession.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cartavo::platform {

namespace {

bool isJpegName(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".jpg" || ext == ".jpeg";
}

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

FolderCaptureSession::FolderCaptureSession(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

std::string FolderCaptureSession::name() const {
    return "photo folder " + folder_.string();
}

bool FolderCaptureSession::configure() {
    std::error_code error;
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && isJpegName(it->path())) found.push_back(it->path());
    }
    if (error || found.empty()) return false;
    std::sort(found.begin(), found.end());
    files_ = std::move(found);
    current_ = 0;
    return true;
}

void FolderCaptureSession::capture(std::optional<double>,
                                   std::function<void(domain::CapturedPhoto)> done) {
    const auto& file = files_[current_];
    current_ = (current_ + 1) % files_.size();
    domain::CapturedPhoto photo;
    photo.bytes = readFile(file);
    if (!photo.bytes) photo.error = "cannot read " + file.filename().string();
    done(std::move(photo));
}

bool FolderCaptureSession::setTorch(bool on) {
    lit_ = on;
    return true;
}

std::string FolderCaptureSession::previewAddress() const {
    if (files_.empty()) return {};
    return std::filesystem::absolute(files_[current_]).string();
}

}  // namespace cartavo::platform
