#pragma once

#include <cstdint>
#include <string>

namespace cartavo::domain {

/// A lot's asking price as stored, in the market's currency when it was set.
struct LotAsking {
    int64_t cents = 0;
    std::string currency;

    bool operator==(const LotAsking&) const = default;
};

}  // namespace cartavo::domain
