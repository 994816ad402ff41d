#include "support/FakeGameRecognitionRepository.h"

#include <utility>

namespace cartavo::testing {

void FakeGameRecognitionRepository::answer(domain::RecognitionResult result) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(result);
}

domain::RecognitionResult FakeGameRecognitionRepository::recognize(
    const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(Request{.image = image, .hints = hints});
    }
    calls_.enter("recognize");
    std::lock_guard lock(mutex_);
    if (!answer_) throw UnexpectedCall("FakeGameRecognitionRepository: no answer set up");
    return *answer_;
}

std::vector<FakeGameRecognitionRepository::Request> FakeGameRecognitionRepository::requests()
    const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace cartavo::testing
