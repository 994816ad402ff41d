#pragma once

#include <string_view>

#include "data/recognition/remote/OpenVlmApi.h"
#include "domain/repository/GameRecognitionRepository.h"

namespace cartavo::data {

/// Shows the photo to an open vision-language model through a chat-completions service with the
/// recognition prompt and parses the answer text.
///
/// Every failure of the service becomes Failed: a missing key (no request, no log line), an
/// unreadable answer, and every failure of the client (its message, masked, or "Open VLM request
/// failed" when blank; "Timed out" for a time-out). A failure of the key check itself, and
/// cancellation, reach the caller unchanged.
///
/// Threads: stateless; any number of recognitions may run at once from worker threads. Blocks for
/// the key and the client's attempts, whose time limits are the client's.
class OpenVlmGameRecognitionRepository final : public domain::GameRecognitionRepository {
public:
    static constexpr std::string_view LOG_TAG = "OpenVlmRecognition";

    /// `api` must outlive the recognizer.
    explicit OpenVlmGameRecognitionRepository(const OpenVlmApi& api) : api_(api) {}

    [[nodiscard]] domain::RecognitionResult recognize(
        const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) override;

private:
    const OpenVlmApi& api_;
};

}  // namespace cartavo::data
