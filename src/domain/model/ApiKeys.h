#pragma once

#include <string>

namespace cartavo::domain {

/// The service keys of one session. A key that is empty or only white space is not set. Key
/// values are secrets: the text form shows only whether each is set.
struct ApiKeys {
    /// All five keys empty.
    static const ApiKeys NONE;

    /// Gemini API (recognition).
    std::string gemini;
    /// OpenRouter chat completions (recognition).
    std::string openRouter;
    /// eBay application identifier (OAuth client identifier).
    std::string ebayAppId;
    /// eBay certificate identifier (OAuth client secret).
    std::string ebayCertId;
    /// PriceCharting API token.
    std::string priceCharting;

    /// Every key is blank.
    [[nodiscard]] bool isEmpty() const noexcept;
    /// Each key of this record, or `other`'s where this one is blank.
    [[nodiscard]] ApiKeys orElse(const ApiKeys& other) const;

    bool operator==(const ApiKeys&) const = default;
};

inline const ApiKeys ApiKeys::NONE{};

/// "ApiKeys(gemini=set, openRouter=none, ...)": never a key value, so it may be logged.
[[nodiscard]] std::string toString(const ApiKeys& keys);

}  // namespace cartavo::domain
