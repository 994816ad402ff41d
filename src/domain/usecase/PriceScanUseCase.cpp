#include "domain/usecase/PriceScanUseCase.h"

#include <exception>
#include <string>
#include <utility>

#include "domain/model/Market.h"
#include "domain/pricing/PriceAnalyzer.h"

namespace cartavo::domain {

std::optional<ScanPrice> PriceScanUseCase::invoke(const ScannedGame& scan) const {
    GamePricing answer;
    try {
        answer = pricing_.pricesFor(scan.recognizedGame, scan.barcode);
    } catch (const std::exception&) {
        awaitingPrice_.note(scan, std::nullopt);
        throw;
    }
    // Read what the waiting rule needs before the answer is handed to the analysis.
    const auto attempt = AwaitingPriceUseCase::Attempt::of(answer);
    const Market market = answer.market;
    const PriceAnalysis analysis = PriceAnalyzer::analyze(std::move(answer), pricingPolicy(market));

    const ItemCondition condition = scan.detectedCondition.value_or(analysis.defaultCondition);
    const ConditionPricing* entry = analysis.get(condition);
    if (entry == nullptr || !entry->suggestion) {
        awaitingPrice_.note(scan, attempt);
        return std::nullopt;
    }
    const int64_t cents = entry->suggestion->listCents;
    const std::string currency(analysis.currency());
    try {
        savePriceSnapshot_.invoke(scan.id, cents, condition, currency);
    } catch (const std::exception&) {
        // No price is stored: the scan must be tried again, so it keeps (or takes) its place.
        awaitingPrice_.note(scan, std::nullopt);
        throw;
    }
    awaitingPrice_.note(scan, attempt);
    return ScanPrice{.cents = cents, .currency = currency};
}

}  // namespace cartavo::domain
