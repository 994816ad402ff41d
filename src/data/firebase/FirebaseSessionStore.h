#pragma once

#include <optional>
#include <string>

namespace cartavo::data {

/// Where the backend session's refresh token outlives the process. Only the key fetch, under its
/// lock, reads and writes it; implementations still take any thread. Neither member throws
/// beyond what the storage under it does.
class FirebaseSessionStore {
public:
    virtual ~FirebaseSessionStore() = default;

    [[nodiscard]] virtual std::optional<std::string> refreshToken() const = 0;
    /// Stores the token; none removes it.
    virtual void setRefreshToken(std::optional<std::string> token) = 0;
};

}  // namespace cartavo::data
