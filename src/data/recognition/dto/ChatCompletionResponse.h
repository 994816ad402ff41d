#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

// A chat-completions answer as AppJson reads it: only the first choice's message content
// matters; every other member (identifiers, usage, finish reasons) is ignored.

struct ChatResponseMessage {
    std::optional<std::string> content;

    bool operator==(const ChatResponseMessage&) const = default;
};

struct ChatChoice {
    std::optional<ChatResponseMessage> message;

    bool operator==(const ChatChoice&) const = default;
};

struct ChatCompletionResponse {
    std::vector<ChatChoice> choices;

    bool operator==(const ChatCompletionResponse&) const = default;
};

constexpr auto jsonFields(util::JsonTag<ChatResponseMessage> /*unused*/) {
    return util::json::fields(util::json::field("content", &ChatResponseMessage::content));
}
constexpr auto jsonFields(util::JsonTag<ChatChoice> /*unused*/) {
    return util::json::fields(util::json::field("message", &ChatChoice::message));
}
constexpr auto jsonFields(util::JsonTag<ChatCompletionResponse> /*unused*/) {
    return util::json::fields(util::json::field("choices", &ChatCompletionResponse::choices));
}

}  // namespace cartavo::data
