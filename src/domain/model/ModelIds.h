#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace cartavo::domain::detail {

/// A retired model identifier and the one that replaces it.
using RetiredModel = std::pair<std::string_view, std::string_view>;

/// The model to use for a stored setting: a supported identifier stays, a retired one gives its
/// replacement, anything else (or none) the default. The result views one of the constants.
[[nodiscard]] constexpr std::string_view resolveModel(std::optional<std::string_view> stored,
                                                      std::span<const std::string_view> supported,
                                                      std::span<const RetiredModel> retired,
                                                      std::string_view fallback) noexcept {
    if (!stored) return fallback;
    for (std::string_view id : supported) {
        if (id == *stored) return id;
    }
    for (const auto& [old, replacement] : retired) {
        if (old == *stored) return replacement;
    }
    return fallback;
}

}  // namespace cartavo::domain::detail
