#include "support/FakePricingRepository.h"

#include <utility>

namespace cartavo::testing {

void FakePricingRepository::answerAll(domain::GamePricing pricing) {
    answerWith([pricing = std::move(pricing)](const auto&, const auto&) { return pricing; });
}

void FakePricingRepository::answerFor(std::string title, domain::GamePricing pricing) {
    std::lock_guard lock(mutex_);
    byTitle_.insert_or_assign(std::move(title), std::move(pricing));
}

void FakePricingRepository::answerWith(Answer answer) {
    std::lock_guard lock(mutex_);
    all_ = std::move(answer);
}

domain::GamePricing FakePricingRepository::pricesFor(const domain::RecognizedGame& game,
                                                     const std::optional<std::string>& barcode) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(Request{.game = game, .barcode = barcode});
    }
    calls_.enter("pricesFor");
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        if (const auto it = byTitle_.find(game.title); it != byTitle_.end()) return it->second;
        answer = all_;
    }
    if (!answer) throw UnexpectedCall("FakePricingRepository: no answer for " + game.title);
    return answer(game, barcode);
}

std::vector<FakePricingRepository::Request> FakePricingRepository::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace cartavo::testing
