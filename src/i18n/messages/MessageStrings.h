#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/TextMember.h"

namespace cartavo::i18n {

/// The failure, time-out and request-limit messages the service clients put into what they
/// raise, and the condition words of the price guide. Service code reads the active language's
/// object when it builds a message, on its own thread; a message keeps that language afterwards.
/// A text argument that is absent or blank takes the language's own wording for "unknown", so no
/// message ends in a dangling colon or slash.
class MessageStrings {
public:
    virtual ~MessageStrings() = default;
    MessageStrings(const MessageStrings&) = delete;
    MessageStrings& operator=(const MessageStrings&) = delete;

    [[nodiscard]] virtual std::string_view unknownError() const noexcept = 0;
    [[nodiscard]] virtual std::string_view timedOut() const noexcept = 0;
    /// `service` has reached its request limit; try again in about `wait` (a short duration
    /// text), or later when there is no wait.
    [[nodiscard]] virtual std::string limitReached(std::string_view service,
                                                   std::optional<std::string_view> wait) const = 0;
    [[nodiscard]] virtual std::string_view missingAiKey() const noexcept = 0;
    [[nodiscard]] virtual std::string_view geminiRequestFailed() const noexcept = 0;
    [[nodiscard]] virtual std::string_view openVlmRequestFailed() const noexcept = 0;
    [[nodiscard]] virtual std::string geminiTimedOut(int64_t seconds) const = 0;
    [[nodiscard]] virtual std::string_view geminiNoAnswer() const noexcept = 0;
    [[nodiscard]] virtual std::string_view unreadableModelAnswer() const noexcept = 0;
    /// Both free models failed; their messages are inserted unchanged.
    [[nodiscard]] virtual std::string neitherFreeModelAnswered(std::string_view first,
                                                               std::string_view second) const = 0;
    /// The reason is inserted unchanged; the eBay clients pass unknownError for a blank one.
    [[nodiscard]] virtual std::string ebaySearchFailed(int32_t status,
                                                       std::string_view reason) const = 0;
    [[nodiscard]] virtual std::string ebayAuthFailed(int32_t status,
                                                     std::string_view reason) const = 0;
    /// Shown after the price page's source prefix, so it starts in lower case where the language
    /// allows and has no closing full stop.
    [[nodiscard]] virtual std::string ebayLimitReached(
        std::optional<std::string_view> wait) const = 0;
    [[nodiscard]] virtual std::string_view unknownCondition() const noexcept = 0;
    [[nodiscard]] virtual std::string_view unexpectedResponse() const noexcept = 0;
    [[nodiscard]] virtual std::string_view priceChartingError() const noexcept = 0;
    [[nodiscard]] virtual std::string_view priceChartingLoose() const noexcept = 0;
    [[nodiscard]] virtual std::string_view priceChartingComplete() const noexcept = 0;
    [[nodiscard]] virtual std::string_view priceChartingNew() const noexcept = 0;
    [[nodiscard]] virtual std::string_view priceChartingGraded() const noexcept = 0;

protected:
    MessageStrings() = default;
};

[[nodiscard]] const MessageStrings& englishMessageStrings();
[[nodiscard]] const MessageStrings& germanMessageStrings();
[[nodiscard]] const MessageStrings& frenchMessageStrings();
[[nodiscard]] const MessageStrings& italianMessageStrings();
[[nodiscard]] const MessageStrings& spanishMessageStrings();

inline constexpr std::array<TextMember<MessageStrings>, 14> MESSAGE_TEXTS{{
    {"unknownError", &MessageStrings::unknownError},
    {"timedOut", &MessageStrings::timedOut},
    {"missingAiKey", &MessageStrings::missingAiKey},
    {"geminiRequestFailed", &MessageStrings::geminiRequestFailed},
    {"openVlmRequestFailed", &MessageStrings::openVlmRequestFailed},
    {"geminiNoAnswer", &MessageStrings::geminiNoAnswer},
    {"unreadableModelAnswer", &MessageStrings::unreadableModelAnswer},
    {"unknownCondition", &MessageStrings::unknownCondition},
    {"unexpectedResponse", &MessageStrings::unexpectedResponse},
    {"priceChartingError", &MessageStrings::priceChartingError},
    {"priceChartingLoose", &MessageStrings::priceChartingLoose},
    {"priceChartingComplete", &MessageStrings::priceChartingComplete},
    {"priceChartingNew", &MessageStrings::priceChartingNew},
    {"priceChartingGraded", &MessageStrings::priceChartingGraded},
}};

}  // namespace cartavo::i18n
