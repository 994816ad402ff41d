#pragma once

#include <functional>
#include <string>

#include "data/keys/KeyProvider.h"
#include "di/DataModule.h"
#include "domain/model/ApiKeys.h"
#include "domain/model/Market.h"
#include "domain/repository/ApiKeyRepository.h"

namespace cartavo::di {

/// What service clients receive instead of keys and settings, so that they never hold one: each
/// call reads the current value.

/// One field of the session's keys (`&domain::ApiKeys::gemini`, ...): `keys` is the repository
/// resolved when the client is built, and each call asks it for the keys anew, so it blocks as
/// ApiKeyRepository::keys does and passes its failures on. `keys` must outlive the provider.
[[nodiscard]] data::KeyProvider keyProvider(domain::ApiKeyRepository& keys,
                                            std::string domain::ApiKeys::*field);

/// The market chosen in the settings, looked up in `module` at every call (the settings exist
/// from start-up on, so this is a lookup). Any thread; `module` must outlive the reader.
[[nodiscard]] std::function<domain::Market()> marketReader(DataModule& module);
/// The same for the saved Gemini model and the saved open model.
[[nodiscard]] std::function<std::string()> geminiModelReader(DataModule& module);
[[nodiscard]] std::function<std::string()> openVlmModelReader(DataModule& module);

}  // namespace cartavo::di
