#pragma once

#include <string>

#include "domain/model/Source.h"

namespace cartavo::domain {

/// A source that was asked and failed.
struct PricingFailure {
    Source source = Source::EBAY;
    /// The failure's message.
    std::string reason;
    /// The source refused because its request limit was reached.
    bool limited = false;

    bool operator==(const PricingFailure&) const = default;
};

}  // namespace cartavo::domain
