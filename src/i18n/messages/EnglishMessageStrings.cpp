#include "i18n/ProcessWide.h"
#include "i18n/TextPieces.h"
#include "i18n/messages/MessageStrings.h"

namespace cartavo::i18n {

class EnglishMessageStrings final : public MessageStrings {
public:
    std::string_view unknownError() const noexcept override { return "Unknown error"; }
    std::string_view timedOut() const noexcept override { return "Timed out"; }

    std::string limitReached(std::string_view service,
                             std::optional<std::string_view> wait) const override {
        const std::string_view who = isGiven(service) ? service : "The service";
        if (!isGiven(wait)) return concat(who, " has reached its request limit. Try again later.");
        return concat(who, " has reached its request limit. Try again in about ", *wait, ".");
    }

    std::string_view missingAiKey() const noexcept override {
        return "AI recognition isn't available right now (its key hasn't loaded)";
    }
    std::string_view geminiRequestFailed() const noexcept override {
        return "Gemini request failed";
    }
    std::string_view openVlmRequestFailed() const noexcept override {
        return "Open VLM request failed";
    }

    std::string geminiTimedOut(int64_t seconds) const override {
        return concat("Gemini timed out after ", seconds, " s");
    }

    std::string_view geminiNoAnswer() const noexcept override {
        return "Gemini returned no answer (the image may have been blocked)";
    }
    std::string_view unreadableModelAnswer() const noexcept override {
        return "Couldn't read the model's answer (unexpected format)";
    }

    std::string neitherFreeModelAnswered(std::string_view first,
                                         std::string_view second) const override {
        return concat("Neither free model could answer: ", first, " / ", second);
    }

    std::string ebaySearchFailed(int32_t status, std::string_view reason) const override {
        return concat("search failed (", status, "): ", reason);
    }

    std::string ebayAuthFailed(int32_t status, std::string_view reason) const override {
        return concat("auth failed (", status, "): ", reason);
    }

    std::string ebayLimitReached(std::optional<std::string_view> wait) const override {
        if (!isGiven(wait)) return "request limit reached, try again later";
        return concat("request limit reached, try again in about ", *wait);
    }

    std::string_view unknownCondition() const noexcept override { return "Unknown"; }
    std::string_view unexpectedResponse() const noexcept override { return "Unexpected response"; }
    std::string_view priceChartingError() const noexcept override {
        return "PriceCharting returned an error";
    }
    std::string_view priceChartingLoose() const noexcept override { return "Loose"; }
    std::string_view priceChartingComplete() const noexcept override { return "Complete in Box"; }
    std::string_view priceChartingNew() const noexcept override { return "New"; }
    std::string_view priceChartingGraded() const noexcept override { return "Graded"; }
};

const MessageStrings& englishMessageStrings() {
    return processWide<EnglishMessageStrings>();
}

}  // namespace cartavo::i18n
