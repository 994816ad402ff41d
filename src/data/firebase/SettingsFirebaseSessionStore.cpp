#include "data/firebase/SettingsFirebaseSessionStore.h"

#include "data/settings/SettingsKeys.h"

namespace cartavo::data {

std::optional<std::string> SettingsFirebaseSessionStore::refreshToken() const {
    return settings_.getString(SettingsKeys::FIREBASE_REFRESH_TOKEN);
}

void SettingsFirebaseSessionStore::setRefreshToken(std::optional<std::string> token) {
    if (token) {
        settings_.putString(SettingsKeys::FIREBASE_REFRESH_TOKEN, *token);
    } else {
        settings_.remove(SettingsKeys::FIREBASE_REFRESH_TOKEN);
    }
}

}  // namespace cartavo::data
