#include "data/pricing/ebay/EbayAuthRepository.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "data/network/LogExcerpt.h"
#include "data/network/RateLimitPause.h"
#include "data/pricing/ebay/EbayErrorReason.h"
#include "data/pricing/ebay/EbayRateLimitException.h"
#include "data/pricing/ebay/dto/EbayTokenResponse.h"
#include "i18n/Strings.h"
#include "util/text/Base64.h"
#include "util/text/Unicode.h"

namespace cartavo::data {

EbayAuthRepository::EbayAuthRepository(const HttpClient& http, KeyProvider appId,
                                       KeyProvider certId, const util::Clock& clock,
                                       std::string baseUrl)
    : http_(http),
      appId_(std::move(appId)),
      certId_(std::move(certId)),
      clock_(clock),
      tokenUrl_(std::move(baseUrl) + std::string(TOKEN_PATH)) {}

bool EbayAuthRepository::isConfigured() const {
    if (util::isBlank(appId_())) return false;
    return !util::isBlank(certId_());
}

std::string EbayAuthRepository::bearerToken() {
    std::lock_guard guard(mutex_);
    // Read before the provider, which may wait a while.
    const util::Instant now = clock_.now();
    const std::string appId = appId_();
    if (cachedToken_ && cachedAppId_ == appId && now < expiresAt_ - EXPIRY_MARGIN) {
        return *cachedToken_;
    }
    return refresh(appId);
}

void EbayAuthRepository::invalidate(const std::string& token) {
    std::lock_guard guard(mutex_);
    if (cachedToken_ == token) {
        cachedToken_.reset();
        expiresAt_ = util::Instant::DISTANT_PAST;
    }
}

std::string EbayAuthRepository::refresh(const std::string& appId) {
    const std::string certId = certId_();
    const std::string credentials = util::base64Encode(appId + ":" + certId);
    const HttpResponse response = http_.execute(
        HttpRequest::post(tokenUrl_)
            .header("Authorization", "Basic " + credentials)
            .form({{"grant_type", "client_credentials"}, {"scope", std::string(API_SCOPE)}}));
    if (response.status == 429) throw EbayRateLimitException(retryAfter(response));
    if (!response.isSuccess()) {
        const auto& messages = i18n::Strings::instance().current().messages();
        // An OAuth error may name the application it refused.
        throw std::runtime_error(messages.ebayAuthFailed(
            response.status,
            maskSecrets(ebayErrorReason(response.text()), {appId, certId, credentials})));
    }
    const auto token = response.json<EbayTokenResponse>();
    cachedToken_ = token.accessToken;
    cachedAppId_ = appId;
    expiresAt_ = clock_.now() + std::chrono::seconds(token.expiresInSeconds);
    return token.accessToken;
}

}  // namespace cartavo::data
