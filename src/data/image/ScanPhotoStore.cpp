#include "data/image/ScanPhotoStore.h"

#include <random>

#include "data/image/PhotoName.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"

namespace cartavo::data {
namespace {

constexpr std::string_view TAG = "ScanPhotoStore";

int32_t randomNumber() {
    thread_local std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(0, 999999)(random);
}

}  // namespace

std::optional<std::string> ScanPhotoStore::save(const std::vector<uint8_t>& photo) {
    return util::recoverFailure(
        [&]() -> std::optional<std::string> {
            const std::string name =
                PhotoName::forScan(clock_.now().toEpochMilliseconds(), randomNumber());
            return files_.write(name, normalizer_.normalize(photo));
        },
        [](const std::exception& error) -> std::optional<std::string> {
            util::AppLog::log(TAG, [&] { return std::string("photo not saved: ") + error.what(); });
            return std::nullopt;
        });
}

std::optional<std::vector<uint8_t>> ScanPhotoStore::read(
    const std::optional<std::string>& fileName) {
    if (!fileName) return std::nullopt;
    return util::orFallback([&] { return files_.read(*fileName); }, std::nullopt);
}

void ScanPhotoStore::remove(const std::optional<std::string>& fileName) {
    if (!fileName) return;
    util::orFallback([&] { return files_.remove(*fileName); }, false);
}

std::optional<std::string> ScanPhotoStore::uriFor(
    const std::optional<std::string>& fileName) const {
    if (!fileName) return std::nullopt;
    return files_.uriFor(*fileName);
}

}  // namespace cartavo::data
