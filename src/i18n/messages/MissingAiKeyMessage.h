#pragma once

#include <string>

namespace cartavo::i18n {

/// The active language's text for a recognition whose model key has not loaded, read at the
/// moment of the call. Safe from any thread.
[[nodiscard]] std::string missingAiKeyMessage();

}  // namespace cartavo::i18n
