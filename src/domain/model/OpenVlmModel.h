#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace cartavo::domain {

/// The models of the open vision-language model service (through OpenRouter). Every identifier
/// returned views a constant of this type.
struct OpenVlmModel {
    static constexpr std::string_view DEFAULT = "qwen/qwen3-vl-30b-a3b-instruct";
    static constexpr std::array<std::string_view, 3> supported{"qwen/qwen3-vl-30b-a3b-instruct",
                                                               "qwen/qwen3-vl-235b-a22b-instruct",
                                                               "qwen/qwen3-vl-8b-instruct"};

    /// As GeminiModel::resolve, with this service's models.
    [[nodiscard]] static std::string_view resolve(std::optional<std::string_view> stored) noexcept;
    /// The small model backs up the others and DEFAULT backs up the small one; an identifier
    /// that is not supported has no fallback.
    [[nodiscard]] static std::optional<std::string_view> fallbackFor(
        std::string_view model) noexcept;
};

}  // namespace cartavo::domain
