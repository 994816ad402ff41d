#include "domain/usecase/OwnScannedGameUseCase.h"

namespace cartavo::domain {

int64_t OwnScannedGameUseCase::invoke(int64_t scannedGameId, const OwnedCopy& copy,
                                      const std::optional<PriceAnalysis>& analysis,
                                      std::optional<int64_t> igdbId,
                                      const std::optional<std::string>& coverImageId) const {
    std::optional<int64_t> valueCents;
    std::string valueCurrency = copy.pricePaidCurrency;
    if (analysis) {
        const ConditionPricing* entry = analysis->get(copy.condition);
        if (entry != nullptr && entry->suggestion) valueCents = entry->suggestion->listCents;
        valueCurrency = std::string(analysis->currency());
    }
    return owned_.addFromScan(scannedGameId, copy, valueCents, igdbId, coverImageId, valueCurrency);
}

}  // namespace cartavo::domain
