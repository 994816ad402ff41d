#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cartavo::domain {

/// The models of the Gemini API service. Every identifier returned views a constant of this
/// type and stays valid for the life of the process.
struct GeminiModel {
    static constexpr std::string_view DEFAULT = "gemini-3.5-flash-lite";
    static constexpr std::string_view FLASH_LITE_LATEST = "gemini-flash-lite-latest";
    static constexpr std::array<std::string_view, 3> supported{
        "gemini-3.5-flash-lite", "gemini-3.6-flash", "gemini-3.8-flash"};

    /// The model for a stored setting: supported stays, retired gives its replacement, anything
    /// else (or none) DEFAULT.
    [[nodiscard]] static std::string_view resolve(std::optional<std::string_view> stored) noexcept;
    /// The model to retry with when `model` fails; none for Gemma models and for a model that
    /// would be its own fallback.
    [[nodiscard]] static std::optional<std::string_view> fallbackFor(
        std::string_view model) noexcept;
    /// "LOW", or none for flash-lite and Gemma models (they take no thinking level).
    [[nodiscard]] static std::optional<std::string_view> thinkingLevelFor(
        std::string_view model) noexcept;
    [[nodiscard]] static bool isGemma(std::string_view model) noexcept;
    /// The time limit of one request attempt.
    [[nodiscard]] static int64_t attemptTimeoutMillisFor(std::string_view model) noexcept;
};

}  // namespace cartavo::domain
