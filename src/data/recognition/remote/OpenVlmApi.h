#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/network/HttpClient.h"
#include "data/network/HttpResponse.h"
#include "data/recognition/remote/OpenVlmHttpException.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::data {

/// How an OpenVlmApi picks models, waits and gives up, and the addresses it needs. The defaults
/// are those of the "open_source" provider.
struct OpenVlmApiOptions {
    static constexpr std::string_view OPENROUTER_BASE_URL = "https://openrouter.ai/api/v1";
    static constexpr std::string_view PROJECT_ADDRESS = "https://cartavo.app";

    /// The wanted id to the id that is sent (OpenVlmModel::resolve).
    std::function<std::string(const std::string&)> resolveModel;
    /// When set, every request says whether the model may reason; none sends no "reasoning".
    std::optional<bool> reasoningEnabled;
    /// The model tried once when the wanted one is unavailable (OpenVlmModel::fallbackFor); only
    /// ever asked on OpenRouter.
    std::function<std::optional<std::string>(const std::string&)> fallbackFor;
    /// The pause before the second attempt.
    int64_t retryDelayMillis = 1000;
    /// Request and socket time-out of one attempt.
    int64_t attemptTimeoutMillis = 60000;
    /// Once this much has passed since the first attempt began, no further attempt and no
    /// fallback starts; a running attempt is never cut short.
    int64_t totalBudgetMillis = 45000;
    /// OpenRouter's API base address: used for a blank base address, and its host tells whether
    /// an instance speaks to OpenRouter.
    std::string openRouterBaseUrl{OPENROUTER_BASE_URL};
    /// The "HTTP-Referer" attribution header: the project's public web address.
    std::string referer{PROJECT_ADDRESS};
};

/// The client of an OpenAI-style chat-completions service (OpenRouter unless another base
/// address is set): one prompt and one image in, the model's text answer (code fence removed)
/// out. A retryable failure (408, 429, 500, 502, 503, 504, also as an error code inside a
/// successful answer) gets a second attempt after the pause (not after 429), then, on OpenRouter
/// only, one attempt with the fallback model, all within the budget.
///
/// Threads: immutable after construction, no locks; any number of calls may run at once from
/// any worker thread. hasKey and generate block (the key provider may wait, the network does).
///
/// Errors: generate throws OpenVlmHttpException for HTTP failures and time-outs (408 with the
/// active language's "Timed out"; 429 with its request-limit text naming the service), the
/// decoding failure (util::JsonException) of a successful answer that is not a chat
/// completion, and other failures of the exchange unchanged. A failing key provider's error
/// passes through. No message or log line holds the key; quoted bodies are cut short.
///
/// Cancellation: cancelling the calling task ends the pause or the exchange in flight with
/// util::Cancelled, never a failure, and starts no further request. Nothing is kept between
/// calls.
class OpenVlmApi {
public:
    static constexpr std::string_view LOG_TAG = "OpenVlmApi";
    static constexpr std::string_view TITLE = "Cartavo";

    using KeyProvider = std::function<std::string()>;
    using ModelProvider = std::function<std::string()>;

    /// `baseUrl` blank means OpenRouter's base address; trailing "/" are dropped. `client` and
    /// `time` must outlive the client. Options left empty take their defaults.
    OpenVlmApi(const HttpClient& client, KeyProvider apiKey, const std::string& baseUrl,
               ModelProvider selectedModel, OpenVlmApiOptions options = {},
               const util::TimeSource& time = util::SystemTime::instance());

    /// Whether the key provider yields a key that is not blank. Sends nothing.
    [[nodiscard]] bool hasKey() const;

    /// The first choice's content, code fence removed (possibly empty), for the prompt and the
    /// image (standard Base64, reused for every attempt).
    [[nodiscard]] std::string generate(const std::string& prompt, const std::string& mimeType,
                                       const std::string& imageBase64) const;

    /// The JSON body of one request to `model`: one user message with the prompt part and the
    /// image as a data address, the JSON answer format, "temperature" 0.2 and "max_tokens" 512
    /// always, and "reasoning" when the options set it.
    [[nodiscard]] std::string requestBody(const std::string& model, const std::string& prompt,
                                          const std::string& mimeType,
                                          const std::string& imageBase64) const;

    /// The base address without trailing "/", then "/chat/completions".
    [[nodiscard]] const std::string& endpoint() const noexcept { return endpoint_; }
    /// The endpoint's host is OpenRouter's host or a sub-domain of it.
    [[nodiscard]] bool usesOpenRouter() const noexcept { return usesOpenRouter_; }
    /// The service named in the request-limit text: "OpenRouter", or the other host.
    [[nodiscard]] const std::string& serviceLabel() const noexcept { return serviceLabel_; }

private:
    [[nodiscard]] std::string generateOnce(const std::string& key, const std::string& model,
                                           const std::string& prompt, const std::string& mimeType,
                                           const std::string& imageBase64) const;
    [[nodiscard]] OpenVlmHttpException httpError(int32_t status, const std::string& body,
                                                 const HttpResponse& response,
                                                 const std::string& key) const;

    const HttpClient& client_;
    const KeyProvider apiKey_;
    const ModelProvider selectedModel_;
    const OpenVlmApiOptions options_;
    const util::TimeSource& time_;
    const std::string endpoint_;
    const std::string host_;
    const bool usesOpenRouter_;
    const std::string serviceLabel_;
};

}  // namespace cartavo::data
