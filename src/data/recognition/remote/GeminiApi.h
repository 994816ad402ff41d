#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/network/HttpClient.h"
#include "data/recognition/dto/GeminiResponse.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TimeSource.h"
#include "util/json/JsonValue.h"

namespace cartavo::data {

/// How a GeminiApi picks models, waits and gives up. The defaults are those of the Gemini
/// provider; the free provider's Gemma client sets its own.
struct GeminiApiOptions {
    static constexpr std::string_view DEFAULT_BASE_URL =
        "https://generativelanguage.googleapis.com";
    static constexpr int64_t DEFAULT_TOTAL_BUDGET_MILLIS = 45000;

    /// The wanted id to the id that is sent (GeminiModel::resolve).
    std::function<std::string(const std::string&)> resolveModel;
    /// The model tried once after the primary one gave up, or none (GeminiModel::fallbackFor).
    std::function<std::optional<std::string>(const std::string&)> fallbackFor;
    /// The wait before the 2nd attempt, before the 3rd and so on; the last entry repeats, and an
    /// empty list means no waits.
    std::vector<int64_t> retryDelaysMillis{500, 1500};
    /// Request and socket time-out of one attempt with a model
    /// (GeminiModel::attemptTimeoutMillisFor).
    std::function<int64_t(const std::string&)> attemptTimeoutMillisFor;
    /// Once this much has passed since the first attempt began, no new attempt and no fallback
    /// starts; a running attempt is never cut short.
    int64_t totalBudgetMillis = DEFAULT_TOTAL_BUDGET_MILLIS;
    /// Scheme and host of the service; tests point it at a loopback server.
    std::string baseUrl{DEFAULT_BASE_URL};
};

/// The client of the Gemini API's generate-content operation: one prompt and one image in, the
/// decoded answer out, with a fixed response schema mirroring the model answer. An attempt that
/// times out or meets 408, 500, 503 or 504 is repeated (3 attempts at most, fixed waits, within
/// the budget), then the fallback model is tried once; 429 goes to the fallback at once.
///
/// Threads: immutable after construction, no locks; any number of calls may run at once from
/// any worker thread. hasKey and generate block (the key provider may wait, the network does).
///
/// Errors: generate throws GeminiHttpException for HTTP failures (status and a message that may
/// be shown; 408 with "Gemini timed out after N s" for an attempt's time-out, the localized
/// request-limit text for 429), util::JsonException for a successful answer that does not
/// decode, and other failures of the exchange (HttpException, HttpBodyTooLargeException)
/// unchanged. No message or log line holds the key; quoted bodies are cut to a bounded length.
///
/// Cancellation: cancelling the calling task ends a wait or an exchange in flight with
/// util::Cancelled, which is never turned into a failure and starts no further request. Nothing
/// is kept between calls, so a failure part-way leaves nothing behind.
class GeminiApi {
public:
    static constexpr std::string_view LOG_TAG = "GeminiApi";
    static constexpr std::string_view KEY_HEADER = "x-goog-api-key";
    static constexpr int MAX_ATTEMPTS = 3;
    static constexpr int32_t TIMEOUT_STATUS = 408;

    /// Blocks; returns the key text, empty when none is configured.
    using KeyProvider = std::function<std::string()>;
    using ModelProvider = std::function<std::string()>;

    /// `client` and `time` must outlive the client. Options left empty take their defaults.
    GeminiApi(const HttpClient& client, KeyProvider apiKey, ModelProvider selectedModel,
              GeminiApiOptions options = {},
              const util::TimeSource& time = util::SystemTime::instance());

    /// Whether the key provider yields a key that is not blank. Sends nothing.
    [[nodiscard]] bool hasKey() const;

    /// Asks the wanted model (resolved) about the image, retrying and falling back as described
    /// above. `imageBase64` is the image in standard Base64, reused for every attempt.
    [[nodiscard]] GeminiResponse generate(const std::string& prompt, const std::string& mimeType,
                                          const std::string& imageBase64) const;

    /// The JSON body of one request to `model`: the prompt part, then the image part, then the
    /// generation settings with the response schema and, for models that take one, the thinking
    /// level.
    [[nodiscard]] std::string requestBody(const std::string& model, const std::string& prompt,
                                          const std::string& mimeType,
                                          const std::string& imageBase64) const;

    /// The schema of the model answer sent with every request.
    [[nodiscard]] const util::JsonValue& responseSchema() const noexcept { return schema_; }

private:
    [[nodiscard]] GeminiResponse generateOnce(const std::string& key, const std::string& model,
                                              const std::string& prompt,
                                              const std::string& mimeType,
                                              const std::string& imageBase64) const;

    const HttpClient& client_;
    const KeyProvider apiKey_;
    const ModelProvider selectedModel_;
    const GeminiApiOptions options_;
    const util::TimeSource& time_;
    const util::JsonValue schema_;
};

}  // namespace cartavo::data
