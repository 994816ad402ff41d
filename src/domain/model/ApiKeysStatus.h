#pragma once

#include <string>
#include <variant>

#include "domain/model/ApiKeySource.h"
#include "domain/model/ApiKeysProblem.h"

namespace cartavo::domain {

/// Keys are being fetched and none are known yet. Stateless: every value equals every other.
struct Loading {
    bool operator==(const Loading&) const = default;
};

/// Keys are available.
struct Ready {
    ApiKeySource source = ApiKeySource::FIREBASE;

    bool operator==(const Ready&) const = default;
};

/// No keys are available. `retrying` while the key repository keeps fetching by itself; false
/// when no fetch will be made.
struct Unavailable {
    ApiKeysProblem problem = ApiKeysProblem::SERVER;
    bool retrying = false;

    bool operator==(const Unavailable&) const = default;
};

using ApiKeysStatus = std::variant<Loading, Ready, Unavailable>;

/// "Loading".
[[nodiscard]] std::string toString(const Loading& s);
/// "Ready(source=FIREBASE)".
[[nodiscard]] std::string toString(const Ready& s);
/// "Unavailable(problem=OFFLINE, retrying=true)".
[[nodiscard]] std::string toString(const Unavailable& s);
[[nodiscard]] std::string toString(const ApiKeysStatus& s);

}  // namespace cartavo::domain
