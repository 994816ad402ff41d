#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/json/JsonCodec.h"
#include "util/json/JsonValue.h"

namespace cartavo::data {

// The body of a Gemini generate-content request, written with AppJson: members in the order
// declared, absent optional members left out (never null). The request spells "inline_data" and
// "mime_type"; the response spells "inlineData".

struct GeminiInlineData {
    std::string mimeType;
    /// The image bytes in standard Base64.
    std::string data;

    bool operator==(const GeminiInlineData&) const = default;
};

/// A text part or an image part: exactly one of the two is set.
struct GeminiPart {
    std::optional<std::string> text;
    std::optional<GeminiInlineData> inlineData;

    bool operator==(const GeminiPart&) const = default;
};

struct GeminiContent {
    std::vector<GeminiPart> parts;

    bool operator==(const GeminiContent&) const = default;
};

struct GeminiThinkingConfig {
    std::string thinkingLevel;

    bool operator==(const GeminiThinkingConfig&) const = default;
};

struct GeminiGenerationConfig {
    std::string responseMimeType;
    util::JsonValue responseSchema;
    std::optional<GeminiThinkingConfig> thinkingConfig;

    bool operator==(const GeminiGenerationConfig&) const = default;
};

struct GeminiRequest {
    std::vector<GeminiContent> contents;
    GeminiGenerationConfig generationConfig;

    bool operator==(const GeminiRequest&) const = default;
};

constexpr auto jsonFields(util::JsonTag<GeminiInlineData> /*unused*/) {
    using R = GeminiInlineData;
    return util::json::fields(util::json::required("mime_type", &R::mimeType),
                              util::json::required("data", &R::data));
}
constexpr auto jsonFields(util::JsonTag<GeminiPart> /*unused*/) {
    using R = GeminiPart;
    return util::json::fields(util::json::field("text", &R::text),
                              util::json::field("inline_data", &R::inlineData));
}
constexpr auto jsonFields(util::JsonTag<GeminiContent> /*unused*/) {
    return util::json::fields(util::json::required("parts", &GeminiContent::parts));
}
constexpr auto jsonFields(util::JsonTag<GeminiThinkingConfig> /*unused*/) {
    return util::json::fields(
        util::json::required("thinkingLevel", &GeminiThinkingConfig::thinkingLevel));
}
constexpr auto jsonFields(util::JsonTag<GeminiGenerationConfig> /*unused*/) {
    using R = GeminiGenerationConfig;
    return util::json::fields(util::json::required("responseMimeType", &R::responseMimeType),
                              util::json::required("responseSchema", &R::responseSchema),
                              util::json::field("thinkingConfig", &R::thinkingConfig));
}
constexpr auto jsonFields(util::JsonTag<GeminiRequest> /*unused*/) {
    using R = GeminiRequest;
    return util::json::fields(util::json::required("contents", &R::contents),
                              util::json::required("generationConfig", &R::generationConfig));
}

}  // namespace cartavo::data
