#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/json/JsonCodec.h"
#include "util/json/JsonValue.h"

namespace cartavo::data {

// A Gemini generate-content answer as AppJson reads it: every member optional, a null list read
// as empty, members not declared here ignored.

struct GeminiResponsePart {
    std::optional<std::string> text;
    /// Kept as it came, never interpreted.
    std::optional<util::JsonValue> inlineData;
    /// True for the model's thoughts, which are not its answer.
    std::optional<bool> thought;

    bool operator==(const GeminiResponsePart&) const = default;
};

struct GeminiResponseContent {
    std::vector<GeminiResponsePart> parts;

    bool operator==(const GeminiResponseContent&) const = default;
};

struct GeminiCandidate {
    std::optional<GeminiResponseContent> content;

    bool operator==(const GeminiCandidate&) const = default;
};

struct GeminiResponse {
    std::vector<GeminiCandidate> candidates;

    bool operator==(const GeminiResponse&) const = default;
};

constexpr auto jsonFields(util::JsonTag<GeminiResponsePart> /*unused*/) {
    using R = GeminiResponsePart;
    return util::json::fields(util::json::field("text", &R::text),
                              util::json::field("inlineData", &R::inlineData),
                              util::json::field("thought", &R::thought));
}
constexpr auto jsonFields(util::JsonTag<GeminiResponseContent> /*unused*/) {
    return util::json::fields(util::json::field("parts", &GeminiResponseContent::parts));
}
constexpr auto jsonFields(util::JsonTag<GeminiCandidate> /*unused*/) {
    return util::json::fields(util::json::field("content", &GeminiCandidate::content));
}
constexpr auto jsonFields(util::JsonTag<GeminiResponse> /*unused*/) {
    return util::json::fields(util::json::field("candidates", &GeminiResponse::candidates));
}

}  // namespace cartavo::data
