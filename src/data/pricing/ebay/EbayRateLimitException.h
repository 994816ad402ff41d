#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>

namespace cartavo::data {

/// eBay refused for its request limit: an HTTP 429 of the token request or the search, or a
/// search made while the search client's pause runs. The message is the active language's eBay
/// limit text with the wait, taken when the failure is made.
class EbayRateLimitException : public std::runtime_error {
public:
    explicit EbayRateLimitException(std::optional<std::chrono::nanoseconds> wait);

    /// How long to wait, when known.
    [[nodiscard]] std::optional<std::chrono::nanoseconds> wait() const noexcept { return wait_; }

private:
    std::optional<std::chrono::nanoseconds> wait_;
};

}  // namespace cartavo::data
