#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "data/keys/KeyProvider.h"
#include "data/network/HttpClient.h"
#include "util/concurrent/Mutex.h"
#include "util/time/Clock.h"
#include "util/time/Instant.h"

namespace cartavo::data {

/// The production host of eBay's REST APIs.
inline constexpr std::string_view EBAY_API_BASE_URL = "https://api.ebay.com";

/// The application access token of every eBay Browse request, from eBay's OAuth client-credentials
/// grant with the session's eBay application and certificate ids. The token lives in memory only;
/// it is reused until 60 seconds before it expires, for the application id it was issued for.
///
/// Threads: every member may be called from any task at once. bearerToken holds one lock for the
/// whole check and refresh, so with an empty or stale cache one caller fetches and the others
/// wait for its token; waiting for the lock is cancellable. isConfigured takes no lock.
///
/// Blocking: the calls block for the key providers (at most their keys wait) and for the token
/// request (the HTTP client's time limits), so they belong on a worker, never the UI thread.
///
/// Failures: a 429 of the token request is EbayRateLimitException with the announced wait;
/// another status outside 200 to 299 is std::runtime_error with the active language's
/// ebayAuthFailed text and eBay's reason; transport failures and time-outs of the HTTP client,
/// an answer that does not decode (util::JsonException) and failures of the key providers pass
/// through unchanged, as does util::Cancelled. On every failure the lock is released and the
/// cached token, its application id and its expiry stay as they were.
class EbayAuthRepository {
public:
    /// A token is no longer reused this long before it expires.
    static constexpr std::chrono::seconds EXPIRY_MARGIN{60};
    static constexpr std::string_view TOKEN_PATH = "/identity/v1/oauth2/token";
    /// eBay's public application scope: an identifier, the same whichever host answers.
    static constexpr std::string_view API_SCOPE = "https://api.ebay.com/oauth/api_scope";

    /// `http` and `clock` must outlive the repository; `baseUrl` is eBay's API host (a loopback
    /// fake in tests).
    EbayAuthRepository(const HttpClient& http, KeyProvider appId, KeyProvider certId,
                       const util::Clock& clock,
                       std::string baseUrl = std::string(EBAY_API_BASE_URL));

    /// Both ids are set (neither blank). The certificate id is not asked for when the
    /// application id is blank. Touches no cache.
    [[nodiscard]] bool isConfigured() const;

    /// A token for "Authorization: Bearer <token>", fetched when none is cached for the current
    /// application id or the cached one is within EXPIRY_MARGIN of its expiry. Does not check
    /// the configuration: with blank ids eBay's refusal comes back as the failure.
    [[nodiscard]] std::string bearerToken();

    /// Forgets the cached token if it is still `token`: a token eBay refused is dropped, a newer
    /// one another caller fetched meanwhile survives.
    void invalidate(const std::string& token);

private:
    // With mutex_ held.
    std::string refresh(const std::string& appId);

    const HttpClient& http_;
    const KeyProvider appId_;
    const KeyProvider certId_;
    const util::Clock& clock_;
    const std::string tokenUrl_;
    util::Mutex mutex_;
    // Guarded by mutex_.
    std::optional<std::string> cachedToken_;
    std::optional<std::string> cachedAppId_;
    util::Instant expiresAt_ = util::Instant::DISTANT_PAST;
};

}  // namespace cartavo::data
