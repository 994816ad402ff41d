#pragma once

#include <optional>
#include <string>

#include "domain/model/ApiKeysStatus.h"
#include "i18n/AppStrings.h"

namespace cartavo::presentation {

/// The text of the notice about the service keys in `strings`' language: none unless the keys
/// are unavailable; the not-set-up sentence of its own for NOT_SET_UP; else the unavailable
/// sentence naming the problem, which says it is retrying only while a retry runs.
[[nodiscard]] std::optional<std::string> apiKeysMessage(const domain::ApiKeysStatus& status,
                                                        const i18n::AppStrings& strings);

}  // namespace cartavo::presentation
