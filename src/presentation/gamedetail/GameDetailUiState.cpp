#include "presentation/gamedetail/GameDetailUiState.h"

namespace cartavo::presentation {

domain::ItemCondition DetailLoaded::condition() const {
    if (selectedCondition) return *selectedCondition;
    if (scannedGame.priceSnapshot) return scannedGame.priceSnapshot->condition;
    if (scannedGame.detectedCondition) return *scannedGame.detectedCondition;
    if (const domain::PriceAnalysis* prices = analysis()) return prices->defaultCondition;
    return domain::ItemCondition::LOOSE;
}

const domain::PriceAnalysis* DetailLoaded::analysis() const {
    const auto* loaded = std::get_if<PricingLoaded>(&pricingState);
    return loaded != nullptr ? &loaded->analysis : nullptr;
}

}  // namespace cartavo::presentation
