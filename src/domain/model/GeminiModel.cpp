#include "domain/model/GeminiModel.h"

#include "domain/model/ModelIds.h"

namespace cartavo::domain {
namespace {

constexpr std::array<detail::RetiredModel, 5> RETIRED{{
    {"gemini-2.0-flash", "gemini-3.5-flash-lite"},
    {"gemini-2.0-flash-lite", "gemini-3.5-flash-lite"},
    {"gemini-2.5-flash", "gemini-3.5-flash-lite"},
    {"gemini-2.5-flash-lite", "gemini-3.5-flash-lite"},
    {"gemini-3.5-flash", "gemini-3.6-flash"},
}};

constexpr bool isFlashLite(std::string_view model) noexcept {
    return model.find("flash-lite") != std::string_view::npos;
}

}  // namespace

std::string_view GeminiModel::resolve(std::optional<std::string_view> stored) noexcept {
    return detail::resolveModel(stored, supported, RETIRED, DEFAULT);
}

std::optional<std::string_view> GeminiModel::fallbackFor(std::string_view model) noexcept {
    if (isGemma(model)) return std::nullopt;
    const std::string_view candidate = isFlashLite(model) ? FLASH_LITE_LATEST : DEFAULT;
    if (candidate == model) return std::nullopt;
    return candidate;
}

std::optional<std::string_view> GeminiModel::thinkingLevelFor(std::string_view model) noexcept {
    if (isFlashLite(model) || isGemma(model)) return std::nullopt;
    return "LOW";
}

bool GeminiModel::isGemma(std::string_view model) noexcept {
    return model.starts_with("gemma");
}

int64_t GeminiModel::attemptTimeoutMillisFor(std::string_view model) noexcept {
    return isFlashLite(model) ? 15000 : 30000;
}

}  // namespace cartavo::domain
