#pragma once

#include <functional>
#include <string>

namespace cartavo::data {

/// One service key of the session, asked for on every use, so that a key that arrives later is
/// used at once; blank when the key is not set. The composition root's providers call
/// ApiKeyRepository::keys and may block (at most its keys wait) and throw util::Cancelled.
using KeyProvider = std::function<std::string()>;

}  // namespace cartavo::data
