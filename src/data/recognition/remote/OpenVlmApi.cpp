#include "data/recognition/remote/OpenVlmApi.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "data/network/HttpException.h"
#include "data/network/LogExcerpt.h"
#include "data/network/RateLimitPause.h"
#include "data/network/UrlEncoding.h"
#include "data/recognition/dto/ChatCompletionRequest.h"
#include "data/recognition/dto/ChatCompletionResponse.h"
#include "data/recognition/remote/AttemptBudget.h"
#include "data/recognition/remote/JsonFence.h"
#include "data/recognition/remote/ModelErrorBody.h"
#include "domain/model/OpenVlmModel.h"
#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/concurrent/Delay.h"
#include "util/json/AppJson.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

using std::chrono::milliseconds;

OpenVlmApiOptions withDefaults(OpenVlmApiOptions options) {
    if (!options.resolveModel) {
        options.resolveModel = [](const std::string& id) {
            return std::string(domain::OpenVlmModel::resolve(id));
        };
    }
    if (!options.fallbackFor) {
        options.fallbackFor = [](const std::string& id) -> std::optional<std::string> {
            const auto fallback = domain::OpenVlmModel::fallbackFor(id);
            if (!fallback) return std::nullopt;
            return std::string(*fallback);
        };
    }
    return options;
}

std::string endpointOf(const std::string& baseUrl, const std::string& openRouterBaseUrl) {
    std::string base = util::isBlank(baseUrl) ? openRouterBaseUrl : baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/chat/completions";
}

// The host itself or a sub-domain of it: a bare suffix test would let "evilopenrouter.ai" pass.
bool isHostOrSubdomain(std::string_view host, std::string_view of) {
    if (host.empty() || of.empty()) return false;
    if (host == of) return true;
    return host.size() > of.size() && host.ends_with(of)
           && host[host.size() - of.size() - 1] == '.';
}

// The "error"."code" a successful answer may carry instead of choices, as a 32-bit integer.
std::optional<int32_t> errorCodeOf(const std::string& body) {
    try {
        const util::JsonValue document = util::AppJson::parse(body);
        const util::JsonValue* error = document.find("error");
        if (error == nullptr || !error->isObject()) return std::nullopt;
        const util::JsonValue* code = error->find("code");
        if (code == nullptr || !code->isPrimitive()) return std::nullopt;
        const std::string& text = code->text();
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
        return value;
    } catch (const util::JsonException&) {
        return std::nullopt;
    }
}

void log(auto&& message) {
    util::AppLog::log(OpenVlmApi::LOG_TAG, std::forward<decltype(message)>(message));
}

}  // namespace

OpenVlmApi::OpenVlmApi(const HttpClient& client, KeyProvider apiKey, const std::string& baseUrl,
                       ModelProvider selectedModel, OpenVlmApiOptions options,
                       const util::TimeSource& time)
    : client_(client),
      apiKey_(std::move(apiKey)),
      selectedModel_(std::move(selectedModel)),
      options_(withDefaults(std::move(options))),
      time_(time),
      endpoint_(endpointOf(baseUrl, options_.openRouterBaseUrl)),
      host_(hostOf(endpoint_)),
      usesOpenRouter_(isHostOrSubdomain(host_, hostOf(options_.openRouterBaseUrl))),
      serviceLabel_(usesOpenRouter_ || util::isBlank(host_) ? std::string("OpenRouter") : host_) {}

bool OpenVlmApi::hasKey() const {
    return !util::isBlank(apiKey_());
}

std::string OpenVlmApi::generate(const std::string& prompt, const std::string& mimeType,
                                 const std::string& imageBase64) const {
    const std::string model = options_.resolveModel(selectedModel_());
    const std::string key = apiKey_();
    const AttemptBudget budget(time_, options_.totalBudgetMillis);

    std::optional<OpenVlmHttpException> last;
    const auto attempt = [&](int number) -> std::optional<std::string> {
        try {
            return generateOnce(key, model, prompt, mimeType, imageBase64);
        } catch (const OpenVlmHttpException& e) {
            if (!e.isRetryable()) throw;
            log([&] {
                return model + " unavailable (" + e.what() + "); attempt " + std::to_string(number);
            });
            last = e;
            return std::nullopt;
        }
    };
    if (auto content = attempt(1)) return std::move(*content);
    // A rate limit will not lift within the pause: no second attempt with this model.
    if (last->status() != 429) {
        util::delay(time_, milliseconds(options_.retryDelayMillis));
        if (!budget.spent()) {
            if (auto content = attempt(2)) return std::move(*content);
        }
    }

    const std::optional<std::string> fallback =
        usesOpenRouter_ ? options_.fallbackFor(model) : std::nullopt;
    if (fallback && *fallback != model && !budget.spent()) {
        try {
            return generateOnce(key, *fallback, prompt, mimeType, imageBase64);
        } catch (const OpenVlmHttpException& e) {
            log([&] { return "fallback " + *fallback + " failed too (" + e.what() + ")"; });
        }
    }
    throw *last;
}

std::string OpenVlmApi::requestBody(const std::string& model, const std::string& prompt,
                                    const std::string& mimeType,
                                    const std::string& imageBase64) const {
    // Built part by part: the image is copied once, not again by initializer lists.
    ChatMessage message{.role = "user"};
    message.content.reserve(2);
    message.content.push_back(ContentPart{.type = "text", .text = prompt});
    std::string url;
    url.reserve(mimeType.size() + imageBase64.size() + 13);
    url.append("data:").append(mimeType).append(";base64,").append(imageBase64);
    message.content.push_back(
        ContentPart{.type = "image_url", .imageUrl = ImageUrl{std::move(url)}});
    ChatCompletionRequest request{.model = model};
    request.messages.push_back(std::move(message));
    request.responseFormat = ResponseFormat{"json_object"};
    request.temperature = 0.2f;
    request.maxTokens = 512;
    if (options_.reasoningEnabled) request.reasoning = ChatReasoning{*options_.reasoningEnabled};
    return util::AppJson::encode(request);
}

std::string OpenVlmApi::generateOnce(const std::string& key, const std::string& model,
                                     const std::string& prompt, const std::string& mimeType,
                                     const std::string& imageBase64) const {
    log([&] {
        return "-> " + endpoint_ + " (model=" + model + ", mimeType=" + mimeType
               + ", base64Length=" + std::to_string(imageBase64.size()) + ")";
    });

    const milliseconds timeout(options_.attemptTimeoutMillis);
    HttpResponse response;
    try {
        response = client_.execute(
            HttpRequest::post(endpoint_)
                .header("Authorization", "Bearer " + key)
                .header("HTTP-Referer", options_.referer)
                .header("X-Title", std::string(TITLE))
                .withBody(requestBody(model, prompt, mimeType, imageBase64), "application/json")
                .timeouts(timeout, timeout));
    } catch (const HttpException& e) {
        if (e.failure() == HttpFailure::REQUEST_TIMEOUT
            || e.failure() == HttpFailure::SOCKET_TIMEOUT) {
            throw OpenVlmHttpException(
                std::string(i18n::Strings::instance().current().messages().timedOut()));
        }
        throw;
    }

    const std::string body = response.text();
    log([&] {
        return "<- HTTP " + std::to_string(response.status)
               + " (bodyLength=" + std::to_string(util::utf16Length(body)) + ")";
    });
    if (!response.isSuccess()) {
        log([&] { return "<- error body=" + logExcerpt(body, key); });
        throw httpError(response.status, body, response, key);
    }
    const auto decoded = util::AppJson::decode<ChatCompletionResponse>(body);
    std::string content;
    if (!decoded.choices.empty()) {
        const auto& message = decoded.choices.front().message;
        if (message && message->content) content = *message->content;
    } else if (const std::optional<int32_t> code = errorCodeOf(body)) {
        // An error reported inside a successful answer counts as that status.
        log([&] { return "<- error body=" + logExcerpt(body, key); });
        throw httpError(*code, body, response, key);
    }
    log([&] { return "<- content=" + logExcerpt(content, key); });
    return stripJsonFence(content);
}

OpenVlmHttpException OpenVlmApi::httpError(int32_t status, const std::string& body,
                                           const HttpResponse& response,
                                           const std::string& key) const {
    const i18n::MessageStrings& messages = i18n::Strings::instance().current().messages();
    if (status == 429) {
        const std::optional<std::chrono::nanoseconds> wait = retryAfter(response);
        const std::optional<std::string> waitText =
            wait ? std::optional(formatWait(*wait)) : std::nullopt;
        return {status, messages.limitReached(serviceLabel_, waitText)};
    }
    return {status, "Open VLM HTTP " + std::to_string(status) + ": "
                        + maskSecrets(errorMessage(maskSecrets(body, {key})), {key})};
}

}  // namespace cartavo::data
