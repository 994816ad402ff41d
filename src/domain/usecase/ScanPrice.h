#pragma once

#include <cstdint>
#include <string>

namespace cartavo::domain {

/// The price found for a scan: the suggested list price in the market's currency.
struct ScanPrice {
    int64_t cents = 0;
    /// ISO 4217 code of the market the price was made for.
    std::string currency;

    bool operator==(const ScanPrice&) const = default;
};

/// "ScanPrice(cents=2999, currency=USD)".
[[nodiscard]] std::string toString(const ScanPrice& p);

}  // namespace cartavo::domain
