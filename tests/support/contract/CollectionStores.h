#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "domain/repository/OwnedRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "util/concurrent/Cancelled.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::testing {

/// Fresh, empty repositories of one implementation over one storage. Everything it hands out
/// lives as long as the object.
class CollectionStores {
public:
    virtual ~CollectionStores() = default;
    [[nodiscard]] virtual domain::ScannedGameRepository& scans() = 0;
    [[nodiscard]] virtual domain::OwnedRepository& owned() = 0;
    /// How many photo files the storage keeps.
    [[nodiscard]] virtual std::size_t photoFiles() = 0;
    /// Stores a second scan that names the photo file of scan `id`, as a restored backup can
    /// leave them; returns its identifier.
    virtual int64_t copyScan(int64_t id) = 0;
};

struct CollectionStoresBackend {
    using PlatformKeys = std::function<std::optional<std::string>(std::string_view platform)>;
    /// Stores whose times come from `clock`, value-point days from `zones`, platform keys from
    /// `keys`; all three outlive what is made.
    using Make = std::function<std::unique_ptr<CollectionStores>(
        const util::Clock& clock, const util::TimeZoneProvider& zones, PlatformKeys keys)>;

    const char* name;
    Make make;
};

inline void PrintTo(const CollectionStoresBackend& backend, std::ostream* out) {
    *out << backend.name;
}

/// A fixed zone that fails on demand, to break an operation part-way.
class FailingZones final : public util::TimeZoneProvider {
public:
    enum class Failure { None, Error, Cancel };

    explicit FailingZones(util::TimeZone zone) : zone_(std::move(zone)) {}

    [[nodiscard]] util::TimeZone current() const override {
        switch (failure_.load()) {
            case Failure::Error: throw std::runtime_error("no time zone");
            case Failure::Cancel: throw util::Cancelled();
            case Failure::None: break;
        }
        return zone_;
    }
    void fail(Failure failure) { failure_ = failure; }

private:
    util::TimeZone zone_;
    std::atomic<Failure> failure_{Failure::None};
};

}  // namespace cartavo::testing
