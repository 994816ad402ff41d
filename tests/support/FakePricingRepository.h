#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "domain/repository/PricingRepository.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// PricingRepository that answers as the test set it up and refuses (UnexpectedCall) any request
/// it was not told to answer. Answers by title win over the answer for all; the market of an
/// answer is the one the test put in it. Hooks of `calls()` ("pricesFor") run before answering.
class FakePricingRepository final : public domain::PricingRepository {
public:
    using Answer = std::function<domain::GamePricing(const domain::RecognizedGame&,
                                                     const std::optional<std::string>& barcode)>;
    struct Request {
        domain::RecognizedGame game;
        std::optional<std::string> barcode;
    };

    void answerAll(domain::GamePricing pricing);
    void answerFor(std::string title, domain::GamePricing pricing);
    /// Computes every answer (replacing answerAll); what it throws fails the request.
    void answerWith(Answer answer);

    domain::GamePricing pricesFor(const domain::RecognizedGame& game,
                                  const std::optional<std::string>& barcode) override;

    [[nodiscard]] std::vector<Request> requests() const;
    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    mutable std::mutex mutex_;
    Answer all_;
    std::map<std::string, domain::GamePricing> byTitle_;
    std::vector<Request> requests_;
    CallLog calls_;
};

}  // namespace cartavo::testing
