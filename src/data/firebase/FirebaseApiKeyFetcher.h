#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/firebase/FirebaseConfig.h"
#include "data/firebase/FirebaseSessionStore.h"
#include "data/keys/ApiKeyFetcher.h"
#include "data/network/HttpClient.h"
#include "data/network/HttpDefaults.h"
#include "util/concurrent/Mutex.h"
#include "util/time/Clock.h"
#include "util/time/Instant.h"

namespace cartavo::data {

/// The base addresses of the three backend services; tests point them at a loopback server.
struct FirebaseEndpoints {
    /// Anonymous sign-up.
    std::string accountService = "https://" + std::string(FIREBASE_ACCOUNT_HOST);
    /// Token refresh.
    std::string tokenService = "https://" + std::string(FIREBASE_TOKEN_HOST);
    /// The document database holding the key document.
    std::string firestore = "https://firestore.googleapis.com";
};

/// Reads the service keys from the backend's key document "config/apiKeys": signs the device in
/// anonymously the first time, keeps the refresh token in the session store and the short-lived
/// id token in memory (reused until a minute before it expires), and turns every failure of the
/// path into an ApiKeysFetchException with its problem.
///
/// Threads: fetch may be called from any task; fetches run one after the other under a lock
/// (cancellable while waiting for it) and block their thread for every exchange, so they belong
/// on Dispatchers::io(). Cancellation passes through as util::Cancelled, lock released. A failure
/// leaves the stored refresh token as it was (except after the backend ended the session, when
/// it is removed) and the id token as it was (except after a 401, when it is dropped). A JSON
/// member of the wrong kind in a reply, an answer past the client's size limit and other
/// failures it does not recognise pass out unconverted.
class FirebaseApiKeyFetcher final : public ApiKeyFetcher {
public:
    static constexpr std::string_view LOG_TAG = "FirebaseKeys";
    static constexpr std::string_view KEYS_DOCUMENT = "config/apiKeys";
    static constexpr std::array<std::string_view, 5> SESSION_ENDING_CODES{
        "INVALID_REFRESH_TOKEN", "TOKEN_EXPIRED", "USER_NOT_FOUND", "USER_DISABLED",
        "PROJECT_NUMBER_MISMATCH"};
    static constexpr int64_t DEFAULT_TOKEN_LIFETIME_SECONDS = 3600;
    static constexpr int64_t TOKEN_EXPIRY_MARGIN_SECONDS = 60;
    /// A lifetime above this is not believed: the default applies instead.
    static constexpr int64_t LONGEST_TOKEN_LIFETIME_SECONDS = 24 * 3600;

    /// `config` must be set up (std::invalid_argument otherwise). `http`, `store` and `clock`
    /// must outlive the fetcher.
    FirebaseApiKeyFetcher(const HttpClient& http, FirebaseConfig config,
                          FirebaseSessionStore& store, const util::Clock& clock,
                          FirebaseEndpoints endpoints = {});

    [[nodiscard]] domain::ApiKeys fetch() override;

private:
    std::string idToken();
    std::optional<std::string> refresh(const std::string& refreshToken);
    std::string signUpAnonymously();
    HttpResponse readKeysDocument(const std::string& idToken);
    // The error detail of an answer, with the web key and `token` masked.
    [[nodiscard]] std::string detailOf(std::string_view text, std::string_view token) const;
    HttpResponse network(const HttpRequest& request) const;
    std::string rememberSession(const std::optional<std::string>& idToken,
                                const std::optional<std::string>& refreshToken,
                                const std::optional<std::string>& lifetime);

    const HttpClient& http_;
    const FirebaseConfig config_;
    FirebaseSessionStore& store_;
    const util::Clock& clock_;
    const FirebaseEndpoints endpoints_;
    util::Mutex lock_;
    // Guarded by lock_.
    std::optional<std::string> cachedIdToken_;
    util::Instant idTokenExpiresAt_ = util::Instant::DISTANT_PAST;
};

}  // namespace cartavo::data
