#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/OwnedItem.h"
#include "domain/model/ScannedGame.h"
#include "domain/model/ValuePoint.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/StateValue.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::testing {

/// The in-memory database behind FakeScannedGameRepository and FakeOwnedRepository: scans, owned
/// items, their daily value points and the photo files, changed as one value so that every write
/// is atomic and every stream over it sees whole states. Times come from `clock`, value-point
/// days from the zone `timeZone` gives at each write.
///
/// Thread contract: every member may be called from any thread; the clock and the zone provider
/// must outlive the storage and the streams over it.
class FakeStorage {
public:
    struct Tables {
        std::map<int64_t, domain::ScannedGame> scans;
        std::map<int64_t, domain::OwnedItem> items;
        /// Item identifier to its points by epoch day.
        std::map<int64_t, std::map<int64_t, domain::ValuePoint>> history;
        /// Photo link to the file's bytes.
        std::map<std::string, std::vector<uint8_t>> photos;
        int64_t nextScanId = 1;
        int64_t nextItemId = 1;
        int64_t nextPhoto = 1;

        bool operator==(const Tables&) const = default;

        [[nodiscard]] bool photoUsed(const std::string& uri) const;
        /// Deletes the photo file when no scan and no owned item uses it any more.
        void dropPhotoIfUnused(const std::optional<std::string>& uri);
        /// The day's value point of the item (one per local day), when the item exists.
        void recordDay(int64_t itemId, int64_t epochDay, int64_t cents,
                       const std::string& currency);
    };

    using PlatformKeys = std::function<std::optional<std::string>(std::string_view platform)>;

    explicit FakeStorage(const util::Clock& clock,
                         const util::TimeZoneProvider& timeZone = utcProvider());

    /// How owned items made from scans get their `platformKey`; none by default.
    void setPlatformKeys(PlatformKeys keys);

    [[nodiscard]] Tables snapshot() const { return tables_.value(); }
    /// A stream of `query` over the tables: the current result at once, then each different one.
    template <class Query>
    [[nodiscard]] auto observe(Query query) const {
        return tables_.flow().map(std::move(query)).distinctUntilChanged();
    }
    /// Applies `change` atomically; what it throws leaves the tables unchanged.
    template <class Change>
    void change(Change&& change) {
        tables_.update([&](const Tables& current) {
            Tables next = current;
            change(next);
            return next;
        });
    }

    [[nodiscard]] util::Instant now() const { return clock_.now(); }
    [[nodiscard]] int64_t today() const { return timeZone_.current().epochDay(clock_.now()); }
    [[nodiscard]] std::optional<std::string> platformKeyOf(std::string_view platform) const;

    static const util::TimeZoneProvider& utcProvider();
    /// Whether the texts are equal ignoring the letter case of A to Z only, as the database's
    /// NOCASE compares titles and platforms.
    [[nodiscard]] static bool sameIgnoringCase(std::string_view a, std::string_view b) noexcept;

private:
    const util::Clock& clock_;
    const util::TimeZoneProvider& timeZone_;
    util::StateValue<Tables> tables_{Tables{}};
    mutable std::mutex keysMutex_;
    PlatformKeys platformKeys_;
};

}  // namespace cartavo::testing
