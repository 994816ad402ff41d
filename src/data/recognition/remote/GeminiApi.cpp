#include "data/recognition/remote/GeminiApi.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "data/network/HttpException.h"
#include "data/network/LogExcerpt.h"
#include "data/network/RateLimitPause.h"
#include "data/recognition/dto/GeminiRequest.h"
#include "data/recognition/remote/AttemptBudget.h"
#include "data/recognition/remote/GeminiHttpException.h"
#include "data/recognition/remote/ModelErrorBody.h"
#include "domain/model/GeminiModel.h"
#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/concurrent/Delay.h"
#include "util/json/AppJson.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

using std::chrono::milliseconds;

// Mirrors the model answer that parseRecognizedGameJson reads.
constexpr std::string_view RESPONSE_SCHEMA = R"({
  "type": "OBJECT",
  "properties": {
    "candidates": {
      "type": "ARRAY",
      "items": {
        "type": "OBJECT",
        "properties": {
          "title": {"type": "STRING"},
          "platform": {"type": "STRING"},
          "region": {"type": "STRING", "nullable": true},
          "releaseYear": {"type": "INTEGER", "nullable": true},
          "confidence": {"type": "NUMBER"}
        },
        "required": ["title", "platform", "confidence"]
      }
    },
    "condition": {"type": "STRING", "enum": ["loose", "cib", "new", "unknown"]},
    "labelCode": {"type": "STRING", "nullable": true},
    "notFound": {"type": "BOOLEAN"}
  },
  "required": ["candidates", "condition", "notFound"]
})";

constexpr std::string_view JSON_MIME_TYPE = "application/json";

GeminiApiOptions withDefaults(GeminiApiOptions options) {
    if (!options.resolveModel) {
        options.resolveModel = [](const std::string& id) {
            return std::string(domain::GeminiModel::resolve(id));
        };
    }
    if (!options.fallbackFor) {
        options.fallbackFor = [](const std::string& id) -> std::optional<std::string> {
            const auto fallback = domain::GeminiModel::fallbackFor(id);
            if (!fallback) return std::nullopt;
            return std::string(*fallback);
        };
    }
    if (!options.attemptTimeoutMillisFor) {
        options.attemptTimeoutMillisFor = [](const std::string& id) {
            return domain::GeminiModel::attemptTimeoutMillisFor(id);
        };
    }
    return options;
}

const i18n::MessageStrings& messages() {
    return i18n::Strings::instance().current().messages();
}

std::string partTexts(const GeminiResponse& response) {
    std::string out = "[";
    bool first = true;
    for (const GeminiCandidate& candidate : response.candidates) {
        if (!candidate.content) continue;
        for (const GeminiResponsePart& part : candidate.content->parts) {
            if (!part.text) continue;
            if (!first) out += ", ";
            first = false;
            out += *part.text;
        }
    }
    return out + "]";
}

void log(auto&& message) {
    util::AppLog::log(GeminiApi::LOG_TAG, std::forward<decltype(message)>(message));
}

}  // namespace

GeminiApi::GeminiApi(const HttpClient& client, KeyProvider apiKey, ModelProvider selectedModel,
                     GeminiApiOptions options, const util::TimeSource& time)
    : client_(client),
      apiKey_(std::move(apiKey)),
      selectedModel_(std::move(selectedModel)),
      options_(withDefaults(std::move(options))),
      time_(time),
      schema_(util::AppJson::parse(RESPONSE_SCHEMA)) {}

bool GeminiApi::hasKey() const {
    return !util::isBlank(apiKey_());
}

GeminiResponse GeminiApi::generate(const std::string& prompt, const std::string& mimeType,
                                   const std::string& imageBase64) const {
    const std::string primary = options_.resolveModel(selectedModel_());
    const std::string key = apiKey_();
    // The budget counts from here: waiting for the key is not part of it.
    const AttemptBudget budget(time_, options_.totalBudgetMillis);
    const std::vector<int64_t>& delays = options_.retryDelaysMillis;

    std::optional<GeminiHttpException> last;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        if (attempt >= 1) {
            // A rate limit will not lift within the waits: go to the fallback at once.
            if (last->status() == 429) break;
            if (!delays.empty()) {
                const std::size_t index = std::min<std::size_t>(attempt, delays.size()) - 1;
                util::delay(time_, milliseconds(delays[index]));
            }
            if (budget.spent()) break;
        }
        try {
            return generateOnce(key, primary, prompt, mimeType, imageBase64);
        } catch (const GeminiHttpException& e) {
            if (!e.isRetryable()) throw;
            log([&] {
                return primary + " unavailable (" + e.what() + "); attempt "
                       + std::to_string(attempt + 1);
            });
            last = e;
        }
    }

    const std::optional<std::string> fallback = options_.fallbackFor(primary);
    if (fallback && *fallback != primary && !budget.spent()) {
        try {
            return generateOnce(key, *fallback, prompt, mimeType, imageBase64);
        } catch (const GeminiHttpException& e) {
            log([&] { return "fallback " + *fallback + " failed too (" + e.what() + ")"; });
        }
    }
    throw *last;
}

std::string GeminiApi::requestBody(const std::string& model, const std::string& prompt,
                                   const std::string& mimeType,
                                   const std::string& imageBase64) const {
    // Built part by part: the image is copied once, not again by initializer lists.
    GeminiContent content;
    content.parts.reserve(2);
    content.parts.push_back(GeminiPart{.text = prompt});
    content.parts.push_back(GeminiPart{.inlineData = GeminiInlineData{mimeType, imageBase64}});
    GeminiRequest request;
    request.contents.push_back(std::move(content));
    request.generationConfig.responseMimeType = std::string(JSON_MIME_TYPE);
    request.generationConfig.responseSchema = schema_;
    if (const auto level = domain::GeminiModel::thinkingLevelFor(model)) {
        request.generationConfig.thinkingConfig = GeminiThinkingConfig{std::string(*level)};
    }
    return util::AppJson::encode(request);
}

GeminiResponse GeminiApi::generateOnce(const std::string& key, const std::string& model,
                                       const std::string& prompt, const std::string& mimeType,
                                       const std::string& imageBase64) const {
    log([&] {
        return "-> " + model + ":generateContent (mimeType=" + mimeType
               + ", base64Length=" + std::to_string(imageBase64.size()) + ")";
    });

    const int64_t timeout = options_.attemptTimeoutMillisFor(model);
    HttpResponse response;
    try {
        response = client_.execute(
            HttpRequest::post(options_.baseUrl + "/v1beta/models/" + model + ":generateContent")
                .header(std::string(KEY_HEADER), key)
                .withBody(requestBody(model, prompt, mimeType, imageBase64),
                          std::string(JSON_MIME_TYPE))
                .timeouts(milliseconds(timeout), milliseconds(timeout)));
    } catch (const HttpException& e) {
        if (e.failure() == HttpFailure::REQUEST_TIMEOUT
            || e.failure() == HttpFailure::SOCKET_TIMEOUT) {
            throw GeminiHttpException(TIMEOUT_STATUS, messages().geminiTimedOut(timeout / 1000));
        }
        throw;
    }

    const std::string body = response.text();
    log([&] {
        return "<- HTTP " + std::to_string(response.status)
               + " (bodyLength=" + std::to_string(util::utf16Length(body)) + ")";
    });
    if (response.isSuccess()) {
        GeminiResponse decoded = util::AppJson::decode<GeminiResponse>(body);
        log([&] {
            return "<- candidates=" + std::to_string(decoded.candidates.size())
                   + " text=" + logExcerpt(partTexts(decoded), key);
        });
        return decoded;
    }
    log([&] { return "<- error body=" + logExcerpt(body, key); });
    if (response.status == 429) {
        std::optional<std::chrono::nanoseconds> wait = retryAfter(response);
        if (!wait) wait = retryDelayOf(body);
        const std::string service = domain::GeminiModel::isGemma(model) ? "Gemma" : "Gemini";
        const std::optional<std::string> waitText =
            wait ? std::optional(formatWait(*wait)) : std::nullopt;
        throw GeminiHttpException(429, messages().limitReached(service, waitText));
    }
    throw GeminiHttpException(response.status,
                              "Gemini HTTP " + std::to_string(response.status) + ": "
                                  + maskSecrets(errorMessage(maskSecrets(body, {key})), {key}));
}

}  // namespace cartavo::data
