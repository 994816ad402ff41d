#pragma once

#include <string_view>

#include "data/recognition/remote/GeminiApi.h"
#include "domain/repository/GameRecognitionRepository.h"

namespace cartavo::data {

/// Shows the photo to a Gemini model with the recognition prompt and parses the answer text (the
/// first candidate's first part that is no thought and not blank).
///
/// Every failure of the service becomes Failed: a missing key (no request, no log line), an
/// answer without usable text ("Gemini returned no answer ..."), an unreadable answer, and every
/// failure of the client (its message, masked, or "Gemini request failed" when blank; the
/// client's time-out text for a time-out). A failure of the key check itself, and cancellation,
/// reach the caller unchanged.
///
/// Threads: stateless; any number of recognitions may run at once from worker threads. Blocks for
/// the key and the client's attempts, whose time limits are the client's.
class GeminiGameRecognitionRepository final : public domain::GameRecognitionRepository {
public:
    static constexpr std::string_view LOG_TAG = "GeminiRecognition";

    /// `api` must outlive the recognizer.
    explicit GeminiGameRecognitionRepository(const GeminiApi& api) : api_(api) {}

    [[nodiscard]] domain::RecognitionResult recognize(
        const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) override;

private:
    const GeminiApi& api_;
};

}  // namespace cartavo::data
