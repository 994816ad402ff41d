#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/model/OwnedItem.h"
#include "domain/pricing/PriceAnalysis.h"
#include "domain/repository/OwnedRepository.h"

namespace cartavo::domain {

/// Writes fresh values into the owned items of a priced scan, one item after the other: each
/// item with a suggestion for its condition gets that list price; then, given a cover, an item
/// without one gets the catalog identifiers. Blocking and cancellable.
class RecordOwnedValuesUseCase {
public:
    explicit RecordOwnedValuesUseCase(OwnedRepository& owned) : owned_(owned) {}

    void invoke(const std::vector<OwnedItem>& items, const PriceAnalysis& analysis,
                std::optional<int64_t> igdbId,
                const std::optional<std::string>& coverImageId) const;

private:
    OwnedRepository& owned_;
};

}  // namespace cartavo::domain
