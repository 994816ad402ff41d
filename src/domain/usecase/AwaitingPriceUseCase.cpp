#include "domain/usecase/AwaitingPriceUseCase.h"

#include <variant>

#include "domain/model/Enums.h"
#include "domain/model/Source.h"

namespace cartavo::domain {
namespace {

// The keys may still arrive, so "not configured" may only mean "not fetched yet".
bool keysMayStillCome(const ApiKeysStatus& status) {
    if (std::holds_alternative<Loading>(status)) return true;
    if (const auto* unavailable = std::get_if<Unavailable>(&status)) return unavailable->retrying;
    return false;
}

}  // namespace

AwaitingPriceUseCase::Attempt AwaitingPriceUseCase::Attempt::of(
    const GamePricing& prices) noexcept {
    bool none = true;
    for (Source source : entries<Source>) {
        if (!prices.notConfigured.contains(source)) none = false;
    }
    return Attempt{.answered = !prices.unanswered(), .noSourceConfigured = none};
}

void AwaitingPriceUseCase::note(const ScannedGame& scan,
                                const std::optional<GamePricing>& prices) const {
    note(scan, prices ? Attempt::of(*prices) : Attempt{});
}

void AwaitingPriceUseCase::note(const ScannedGame& scan, Attempt attempt) const {
    const bool keep = !attempt.answered
                      || (attempt.noSourceConfigured && keysMayStillCome(keys_.status().value()));
    if (!keep) {
        awaiting_.remove({scan.id});
    } else if (!scan.priceSnapshot) {
        awaiting_.add(scan.id);
    }
}

}  // namespace cartavo::domain
