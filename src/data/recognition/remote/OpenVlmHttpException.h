#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/recognition/remote/ModelHttpException.h"

namespace cartavo::data {

/// A failed chat-completions exchange: an HTTP error status, an error code inside a successful
/// answer, or 408 for an attempt that timed out. The message may be shown to the user as it
/// stands and never holds the key.
class OpenVlmHttpException : public ModelHttpException {
public:
    /// Statuses after which another attempt (or the fallback model) may succeed; 502 included.
    static constexpr std::array<int32_t, 6> retryableStatuses{408, 429, 500, 502, 503, 504};
    static constexpr int32_t TIMEOUT_STATUS = 408;

    OpenVlmHttpException(int32_t status, const std::string& message)
        : ModelHttpException(status, message) {}
    /// A time-out: status 408.
    explicit OpenVlmHttpException(const std::string& message)
        : ModelHttpException(TIMEOUT_STATUS, message) {}

    [[nodiscard]] bool isRetryable() const noexcept { return statusIn(retryableStatuses); }
};

}  // namespace cartavo::data
