#include "domain/usecase/RecordOwnedValuesUseCase.h"

namespace cartavo::domain {

void RecordOwnedValuesUseCase::invoke(const std::vector<OwnedItem>& items,
                                      const PriceAnalysis& analysis, std::optional<int64_t> igdbId,
                                      const std::optional<std::string>& coverImageId) const {
    const std::string currency(analysis.currency());
    for (const OwnedItem& item : items) {
        const ConditionPricing* entry = analysis.get(item.condition);
        if (entry != nullptr && entry->suggestion) {
            owned_.updateValue(item.id, entry->suggestion->listCents, currency);
        }
        if (coverImageId && !item.coverImageId) {
            owned_.updateCatalog(item.id, igdbId, coverImageId);
        }
    }
}

}  // namespace cartavo::domain
