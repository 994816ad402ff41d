/*
 * Settles which model identifier to use for a stored setting and which one to try as its backup.
 */
#include "domain/model/OpenVlmModel.h"

#include "domain/model/ModelIds.h"

namespace cartavo::domain {
namespace {

constexpr std::string_view SMALL = "qwen/qwen3-vl-8b-instruct";

// resolveModel follows a single step, so each replacement must itself be a supported identifier.
constexpr std::array<detail::RetiredModel, 3> RETIRED{{
    {"qwen/qwen-2.5-vl-72b-instruct", "qwen/qwen3-vl-235b-a22b-instruct"},
    {"qwen/qwen2.5-vl-72b-instruct", "qwen/qwen3-vl-235b-a22b-instruct"},
    {"qwen/qwen-2.5-vl-7b-instruct", SMALL},
}};

}  // namespace

std::string_view OpenVlmModel::resolve(std::optional<std::string_view> stored) noexcept {
    return detail::resolveModel(stored, supported, RETIRED, DEFAULT);
}

std::optional<std::string_view> OpenVlmModel::fallbackFor(std::string_view model) noexcept {
    // Must precede the loop: SMALL is also in supported and would come back as its own fallback.
    if (model == SMALL) return DEFAULT;
    for (std::string_view id : supported) {
        if (id == model) return SMALL;
    }
    return std::nullopt;
}

}  // namespace cartavo::domain
