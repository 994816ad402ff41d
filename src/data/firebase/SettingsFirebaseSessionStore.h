#pragma once

#include <optional>
#include <string>

#include "data/firebase/FirebaseSessionStore.h"
#include "data/settings/KeyValueStore.h"

namespace cartavo::data {

/// The refresh token under the settings key "firebase_refresh_token": read as stored, written as
/// given, removed for none. Keeps no copy. Threads and failures as KeyValueStore's, which must
/// outlive it.
class SettingsFirebaseSessionStore final : public FirebaseSessionStore {
public:
    explicit SettingsFirebaseSessionStore(KeyValueStore& settings) : settings_(settings) {}

    [[nodiscard]] std::optional<std::string> refreshToken() const override;
    void setRefreshToken(std::optional<std::string> token) override;

private:
    KeyValueStore& settings_;
};

}  // namespace cartavo::data
