#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "domain/repository/GameRecognitionRepository.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// GameRecognitionRepository that answers as the test set it up and refuses (UnexpectedCall)
/// when it was not. Hooks of `calls()` ("recognize") run before answering.
class FakeGameRecognitionRepository final : public domain::GameRecognitionRepository {
public:
    struct Request {
        std::vector<uint8_t> image;
        domain::RecognitionHints hints;
    };

    void answer(domain::RecognitionResult result);

    domain::RecognitionResult recognize(const std::vector<uint8_t>& image,
                                        const domain::RecognitionHints& hints) override;

    [[nodiscard]] std::vector<Request> requests() const;
    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    mutable std::mutex mutex_;
    std::optional<domain::RecognitionResult> answer_;
    std::vector<Request> requests_;
    CallLog calls_;
};

}  // namespace cartavo::testing
