#include "data/firebase/FirebaseApiKeyFetcher.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "data/firebase/FirebaseReplies.h"
#include "data/keys/ApiKeysFetchException.h"
#include "data/network/HttpException.h"
#include "data/network/LogExcerpt.h"
#include "data/network/UrlEncoding.h"
#include "util/AppLog.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

using domain::ApiKeysProblem;

ApiKeysFetchException signInFailure(int32_t status, const std::string& message) {
    const bool refused = status >= 400 && status <= 499 && status != 429;
    return ApiKeysFetchException(refused ? ApiKeysProblem::ACCESS_DENIED : ApiKeysProblem::SERVER,
                                 message);
}

bool endsSession(std::string_view detail) {
    return std::any_of(
        FirebaseApiKeyFetcher::SESSION_ENDING_CODES.begin(),
        FirebaseApiKeyFetcher::SESSION_ENDING_CODES.end(),
        [&](std::string_view code) { return detail.find(code) != std::string::npos; });
}

}  // namespace

FirebaseApiKeyFetcher::FirebaseApiKeyFetcher(const HttpClient& http, FirebaseConfig config,
                                             FirebaseSessionStore& store, const util::Clock& clock,
                                             FirebaseEndpoints endpoints)
    : http_(http),
      config_(std::move(config)),
      store_(store),
      clock_(clock),
      endpoints_(std::move(endpoints)) {
    if (!config_.isSetUp()) throw std::invalid_argument("the backend configuration is not set up");
}

domain::ApiKeys FirebaseApiKeyFetcher::fetch() {
    std::lock_guard guard(lock_);
    std::string token = idToken();
    HttpResponse reply = readKeysDocument(token);
    if (reply.status == 401) {
        // The token was refused: one new one, from the stored session or a new sign-up.
        cachedIdToken_.reset();
        token = idToken();
        reply = readKeysDocument(token);
    }
    const std::string text = reply.text();
    if (reply.isSuccess()) {
        util::JsonValue document;
        try {
            document = firebase::parseObject(text);
        } catch (const ApiKeysFetchException&) {
            throw ApiKeysFetchException(ApiKeysProblem::SERVER, "Unreadable key document");
        }
        const util::JsonValue* fields = document.find("fields");
        if (fields == nullptr || !fields->isObject()) {
            throw ApiKeysFetchException(ApiKeysProblem::SERVER, "Unreadable key document");
        }
        return domain::ApiKeys{
            .gemini = firebase::documentString(*fields, "geminiApiKey"),
            .openRouter = firebase::documentString(*fields, "openRouterApiKey"),
            .ebayAppId = firebase::documentString(*fields, "ebayAppId"),
            .ebayCertId = firebase::documentString(*fields, "ebayCertId"),
            .priceCharting = firebase::documentString(*fields, "priceChartingApiKey"),
        };
    }
    if (reply.status == 404) {
        throw ApiKeysFetchException(ApiKeysProblem::MISSING, "No key document in Firestore");
    }
    if (reply.status == 401 || reply.status == 403) {
        throw ApiKeysFetchException(ApiKeysProblem::ACCESS_DENIED,
                                    "Firestore refused: " + detailOf(text, token));
    }
    throw ApiKeysFetchException(
        ApiKeysProblem::SERVER,
        "Firestore HTTP " + std::to_string(reply.status) + ": " + detailOf(text, token));
}

std::string FirebaseApiKeyFetcher::idToken() {
    if (cachedIdToken_ && clock_.now() < idTokenExpiresAt_) return *cachedIdToken_;
    if (const std::optional<std::string> stored = store_.refreshToken()) {
        if (std::optional<std::string> token = refresh(*stored)) return std::move(*token);
    }
    return signUpAnonymously();
}

std::optional<std::string> FirebaseApiKeyFetcher::refresh(const std::string& refreshToken) {
    const HttpResponse reply =
        network(HttpRequest::post(endpoints_.tokenService + "/v1/token")
                    .query("key", config_.apiKey)
                    .form({{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}}));
    const std::string text = reply.text();
    if (reply.isSuccess()) {
        const util::JsonValue object = firebase::parseObject(text);
        return rememberSession(firebase::stringField(object, "id_token"),
                               firebase::stringField(object, "refresh_token"),
                               firebase::stringField(object, "expires_in"));
    }
    const std::string detail = detailOf(text, refreshToken);
    if (endsSession(detail)) {
        util::AppLog::log(LOG_TAG, [&] {
            return "stored Firebase session no longer works (" + detail + "); signing up again";
        });
        store_.setRefreshToken(std::nullopt);
        return std::nullopt;
    }
    throw signInFailure(reply.status, "Firebase sign-in failed: " + detail);
}

std::string FirebaseApiKeyFetcher::signUpAnonymously() {
    const HttpResponse reply =
        network(HttpRequest::post(endpoints_.accountService + "/v1/accounts:signUp")
                    .query("key", config_.apiKey)
                    .withBody(R"({"returnSecureToken":true})", "application/json"));
    const std::string text = reply.text();
    if (!reply.isSuccess()) {
        throw signInFailure(reply.status,
                            "Firebase anonymous sign-in failed: " + detailOf(text, {}));
    }
    const util::JsonValue object = firebase::parseObject(text);
    util::AppLog::log(LOG_TAG,
                      [] { return std::string("signed in as a new anonymous Firebase user"); });
    return rememberSession(firebase::stringField(object, "idToken"),
                           firebase::stringField(object, "refreshToken"),
                           firebase::stringField(object, "expiresIn"));
}

HttpResponse FirebaseApiKeyFetcher::readKeysDocument(const std::string& idToken) {
    return network(
        HttpRequest::get(endpoints_.firestore + "/v1/projects/" + percentEncode(config_.projectId)
                         + "/databases/(default)/documents/" + std::string(KEYS_DOCUMENT))
            .header("Authorization", "Bearer " + idToken));
}

std::string FirebaseApiKeyFetcher::detailOf(std::string_view text, std::string_view token) const {
    // An error answer may echo the address it was sent to, key and all, or the token.
    return maskSecrets(firebase::errorDetail(text), {config_.apiKey, token});
}

HttpResponse FirebaseApiKeyFetcher::network(const HttpRequest& request) const {
    try {
        return http_.execute(request);
    } catch (const HttpException& failure) {
        throw ApiKeysFetchException(
            ApiKeysProblem::OFFLINE,
            "Couldn't reach Firebase (" + std::string(domain::nameOf(failure.failure())) + ")");
    }
}

std::string FirebaseApiKeyFetcher::rememberSession(const std::optional<std::string>& idToken,
                                                   const std::optional<std::string>& refreshToken,
                                                   const std::optional<std::string>& lifetime) {
    if (!idToken || util::isBlank(*idToken)) {
        throw ApiKeysFetchException(ApiKeysProblem::SERVER, "Firebase sign-in gave no token");
    }
    if (refreshToken && !util::isBlank(*refreshToken)) store_.setRefreshToken(*refreshToken);
    const int64_t announced = firebase::lifetimeSeconds(lifetime, LONGEST_TOKEN_LIFETIME_SECONDS)
                                  .value_or(DEFAULT_TOKEN_LIFETIME_SECONDS);
    // Compared before subtracting, so that no announced value can overflow.
    const int64_t reuse =
        announced > TOKEN_EXPIRY_MARGIN_SECONDS ? announced - TOKEN_EXPIRY_MARGIN_SECONDS : 0;
    cachedIdToken_ = *idToken;
    idTokenExpiresAt_ = clock_.now() + std::chrono::seconds(reuse);
    return *idToken;
}

}  // namespace cartavo::data
