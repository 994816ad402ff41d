#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

// The body of an OpenAI-style chat-completions request, written with AppJson in the order
// declared: "temperature" and "max_tokens" always, absent optional members never.

struct ImageUrl {
    /// A data address: "data:image/jpeg;base64,...".
    std::string url;

    bool operator==(const ImageUrl&) const = default;
};

/// A "text" part or an "image_url" part.
struct ContentPart {
    std::string type;
    std::optional<std::string> text;
    std::optional<ImageUrl> imageUrl;

    bool operator==(const ContentPart&) const = default;
};

struct ChatMessage {
    std::string role;
    std::vector<ContentPart> content;

    bool operator==(const ChatMessage&) const = default;
};

struct ResponseFormat {
    std::string type;

    bool operator==(const ResponseFormat&) const = default;
};

struct ChatReasoning {
    bool enabled = false;

    bool operator==(const ChatReasoning&) const = default;
};

struct ChatCompletionRequest {
    std::string model;
    std::vector<ChatMessage> messages;
    std::optional<ResponseFormat> responseFormat;
    float temperature = 0.2f;
    int32_t maxTokens = 512;
    std::optional<ChatReasoning> reasoning;

    bool operator==(const ChatCompletionRequest&) const = default;
};

constexpr auto jsonFields(util::JsonTag<ImageUrl> /*unused*/) {
    return util::json::fields(util::json::required("url", &ImageUrl::url));
}
constexpr auto jsonFields(util::JsonTag<ContentPart> /*unused*/) {
    using R = ContentPart;
    return util::json::fields(util::json::required("type", &R::type),
                              util::json::field("text", &R::text),
                              util::json::field("image_url", &R::imageUrl));
}
constexpr auto jsonFields(util::JsonTag<ChatMessage> /*unused*/) {
    using R = ChatMessage;
    return util::json::fields(util::json::required("role", &R::role),
                              util::json::required("content", &R::content));
}
constexpr auto jsonFields(util::JsonTag<ResponseFormat> /*unused*/) {
    return util::json::fields(util::json::required("type", &ResponseFormat::type));
}
constexpr auto jsonFields(util::JsonTag<ChatReasoning> /*unused*/) {
    return util::json::fields(util::json::required("enabled", &ChatReasoning::enabled));
}
constexpr auto jsonFields(util::JsonTag<ChatCompletionRequest> /*unused*/) {
    using R = ChatCompletionRequest;
    return util::json::fields(util::json::required("model", &R::model),
                              util::json::required("messages", &R::messages),
                              util::json::field("response_format", &R::responseFormat),
                              util::json::always("temperature", &R::temperature),
                              util::json::always("max_tokens", &R::maxTokens),
                              util::json::field("reasoning", &R::reasoning));
}

}  // namespace cartavo::data
