#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/recognition/remote/ModelHttpException.h"

namespace cartavo::data {

/// A failed Gemini exchange: an HTTP error status, or 408 for an attempt that timed out. The
/// message may be shown to the user as it stands (the time-out and request-limit texts are in the
/// active language) and never holds the key.
class GeminiHttpException : public ModelHttpException {
public:
    /// Statuses after which another attempt (or the fallback model) may succeed. Not 502.
    static constexpr std::array<int32_t, 5> retryableStatuses{408, 429, 500, 503, 504};

    GeminiHttpException(int32_t status, const std::string& message)
        : ModelHttpException(status, message) {}

    [[nodiscard]] bool isRetryable() const noexcept { return statusIn(retryableStatuses); }
};

}  // namespace cartavo::data
