#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "data/crash/FirebaseBridge.h"

namespace cartavo::data {

/// Keeps `bridge` for the process and chains the uncaught-error hook: from now on an exception
/// that nobody catches (the C++ terminate handler) is recorded through `bridge` (its type's name,
/// its message and the stack addresses), and then the handler that was installed before runs with
/// the same error. Called by the host on the main thread at launch, before any window exists;
/// called again, it keeps the chain and only replaces the bridge. Never fails.
void installFirebase(std::shared_ptr<FirebaseBridge> bridge);

/// The installed bridge, or null before `installFirebase`; it lives until the process ends. Safe
/// from any thread.
[[nodiscard]] FirebaseBridge* firebaseBridge() noexcept;

/// What the hook records of one error.
struct FatalError {
    std::string name;
    std::string reason;
    std::vector<int64_t> stackAddresses;
};

/// The record of `error` as the hook makes it: `name` is the type's qualified C++ name
/// ("std::runtime_error"), or "Throwable" for a type without one (in an anonymous namespace, local
/// to a function, a lambda's, or when the error is not known); `reason` is `what()` of a
/// std::exception, with its secret query values masked (util::redactSecrets), or of
/// `util::Cancelled`, else empty. Never throws.
[[nodiscard]] FatalError describeFatalError(const std::exception_ptr& error,
                                            std::vector<int64_t> stackAddresses) noexcept;

}  // namespace cartavo::data
