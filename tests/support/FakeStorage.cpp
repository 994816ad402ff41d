#include "support/FakeStorage.h"

#include <algorithm>
#include <utility>

#include "util/time/LocalDate.h"

namespace cartavo::testing {

bool FakeStorage::Tables::photoUsed(const std::string& uri) const {
    for (const auto& [id, scan] : scans) {
        if (scan.imageUri == uri) return true;
    }
    for (const auto& [id, item] : items) {
        if (item.photoUri == uri) return true;
    }
    return false;
}

void FakeStorage::Tables::dropPhotoIfUnused(const std::optional<std::string>& uri) {
    if (uri && !photoUsed(*uri)) photos.erase(*uri);
}

void FakeStorage::Tables::recordDay(int64_t itemId, int64_t epochDay, int64_t cents,
                                    const std::string& currency) {
    if (!items.contains(itemId)) return;
    history[itemId].insert_or_assign(
        epochDay, domain::ValuePoint{.day = util::LocalDate::fromEpochDay(epochDay),
                                     .valueCents = cents,
                                     .currency = currency});
}

FakeStorage::FakeStorage(const util::Clock& clock, const util::TimeZoneProvider& timeZone)
    : clock_(clock), timeZone_(timeZone) {}

void FakeStorage::setPlatformKeys(PlatformKeys keys) {
    std::lock_guard lock(keysMutex_);
    platformKeys_ = std::move(keys);
}

std::optional<std::string> FakeStorage::platformKeyOf(std::string_view platform) const {
    PlatformKeys keys;
    {
        std::lock_guard lock(keysMutex_);
        keys = platformKeys_;
    }
    return keys ? keys(platform) : std::nullopt;
}

const util::TimeZoneProvider& FakeStorage::utcProvider() {
    static const util::FixedTimeZoneProvider utc(util::TimeZone::utc());
    return utc;
}

bool FakeStorage::sameIgnoringCase(std::string_view a, std::string_view b) noexcept {
    const auto fold = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return fold(x) == fold(y);
           });
}

}  // namespace cartavo::testing
