#pragma once

#include <optional>
#include <string>
#include <variant>

#include "domain/model/CatalogGame.h"
#include "domain/model/GamePricing.h"
#include "domain/model/ItemCondition.h"
#include "domain/model/ScannedGame.h"
#include "domain/pricing/PriceAnalysis.h"

namespace cartavo::presentation {

// The state of the price page of one scan, as its view model holds it: the whole page, and inside
// a loaded page the state of its prices. Plain values with structural equality.

/// The price request is under way.
struct PricingLoading {
    bool operator==(const PricingLoading&) const = default;
};

/// Both sources answered (each possibly with a failure); the answer and its analysis.
struct PricingLoaded {
    domain::GamePricing pricing;
    domain::PriceAnalysis analysis;
    bool operator==(const PricingLoaded&) const = default;
};

/// The price request failed as a whole.
struct PricingError {
    std::string message;
    bool operator==(const PricingError&) const = default;
};

using PricingState = std::variant<PricingLoading, PricingLoaded, PricingError>;

/// Nothing loaded yet, or a reload is under way.
struct DetailLoading {
    bool operator==(const DetailLoading&) const = default;
};

/// The scan is known; its prices may still be loading.
struct DetailLoaded {
    domain::ScannedGame scannedGame;
    PricingState pricingState;
    std::optional<domain::CatalogGame> catalogMatch;
    /// The condition the user chose, or the one of the first owned copy; none otherwise.
    std::optional<domain::ItemCondition> selectedCondition;
    /// The catalog could not be asked (a failure, not "no match").
    bool catalogFailed = false;

    /// The condition whose prices the page shows: the selected one, else the one of the scan's
    /// last price, else the detected one, else the analysis's default once prices are loaded,
    /// else LOOSE.
    [[nodiscard]] domain::ItemCondition condition() const;
    /// The analysis while prices are loaded; null otherwise.
    [[nodiscard]] const domain::PriceAnalysis* analysis() const;

    bool operator==(const DetailLoaded&) const = default;
};

/// The page cannot be shown; `message` says why. `retryable` when reading the scan failed (as
/// opposed to the scan not existing), so that trying again may help.
struct DetailError {
    std::string message;
    bool retryable = false;
    bool operator==(const DetailError&) const = default;
};

using GameDetailUiState = std::variant<DetailLoading, DetailLoaded, DetailError>;

}  // namespace cartavo::presentation
