#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/pricing/ebay/EbayApi.h"
#include "data/recognition/barcode/BarcodeTitleLookup.h"

namespace cartavo::data {

/// Marketplace titles for a barcode from an eBay search by GTIN, as hints for the recognition:
/// up to five distinct titles (compared without regard to case) among the answer's first ten
/// listings, trimmed, in the answer's order. The search goes through the client's memo and pause,
/// so a barcode searched for titles and then for prices costs one request.
///
/// Threads: titlesFor may be called from any task at once and blocks like EbayApi::search. Errors:
/// none but those of the configuration check (the key providers); every failure of the search
/// (the pause, an error status, a time-out, an answer that does not read) gives no titles.
/// util::Cancelled passes through.
class EbayBarcodeTitleLookup final : public BarcodeTitleLookup {
public:
    static constexpr std::size_t LISTINGS_LOOKED_AT = 10;
    static constexpr std::size_t MAX_TITLES = 5;

    /// `ebay` must outlive the lookup.
    explicit EbayBarcodeTitleLookup(EbayApi& ebay) : ebay_(ebay) {}

    [[nodiscard]] std::vector<std::string> titlesFor(const std::string& gtin) override;

private:
    EbayApi& ebay_;
};

}  // namespace cartavo::data
