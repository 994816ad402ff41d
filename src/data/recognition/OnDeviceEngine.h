#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "domain/repository/OnDeviceModelStatus.h"

namespace cartavo::data {

/// How an on-device engine failed, which tells the recognition how long to leave it alone.
enum class OnDeviceFailureKind : uint8_t {
    /// Busy for a moment: wait as long as it asks, if it asks.
    TEMPORARY,
    /// A usage limit: wait as long as it asks, else an hour.
    LIMITED,
    /// This device cannot run the model: never ask again in this process.
    UNSUPPORTED,
    OTHER,
};

/// The failure an on-device engine raises.
class OnDeviceModelException : public std::runtime_error {
public:
    OnDeviceModelException(OnDeviceFailureKind kind, std::optional<int64_t> retryAfterMillis,
                           std::optional<std::string> message)
        : std::runtime_error(message.value_or("null")),
          kind_(kind),
          retryAfterMillis_(retryAfterMillis),
          message_(std::move(message)) {}

    [[nodiscard]] OnDeviceFailureKind kind() const noexcept { return kind_; }
    /// How long the engine asks to be left alone, when it says.
    [[nodiscard]] std::optional<int64_t> retryAfterMillis() const noexcept {
        return retryAfterMillis_;
    }
    [[nodiscard]] const std::optional<std::string>& message() const noexcept { return message_; }

private:
    OnDeviceFailureKind kind_;
    std::optional<int64_t> retryAfterMillis_;
    std::optional<std::string> message_;
};

/// A vision-language model that runs on the device, as a platform may offer one. It reports
/// whether a model is ready (its OnDeviceModelStatus) and answers a prompt about a photo.
///
/// Thread contract: both operations block and are called from worker threads. generate throws
/// OnDeviceModelException for the engine's own failures and util::Cancelled when the calling
/// task is cancelled.
class OnDeviceEngine : public domain::OnDeviceModelStatus {
public:
    /// The model's answer text to `prompt` about the JPEG `image`.
    [[nodiscard]] virtual std::string generate(const std::string& prompt,
                                               const std::vector<uint8_t>& image) = 0;
};

}  // namespace cartavo::data
