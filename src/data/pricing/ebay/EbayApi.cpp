#include "data/pricing/ebay/EbayApi.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "data/network/LogExcerpt.h"
#include "data/pricing/ebay/EbayErrorReason.h"
#include "data/pricing/ebay/EbayRateLimitException.h"
#include "i18n/Strings.h"
#include "util/text/TextForm.h"

namespace cartavo::data {

EbayApi::EbayApi(const HttpClient& http, EbayAuthRepository& auth, MarketProvider market,
                 const util::Clock& clock, std::string baseUrl,
                 std::vector<std::chrono::milliseconds> ladder)
    : http_(http),
      auth_(auth),
      market_(std::move(market)),
      clock_(clock),
      searchUrl_(std::move(baseUrl) + std::string(SEARCH_PATH)),
      pause_(clock, std::move(ladder)) {}

EbayBrowseResponse EbayApi::search(const std::optional<std::string>& query,
                                   const std::optional<std::string>& gtin, int32_t limit) {
    const domain::MarketProperties& market = domain::properties(market_());
    const Search key{.marketplaceId = std::string(market.ebayMarketplaceId),
                     .country = std::string(market.country),
                     .query = query,
                     .gtin = gtin,
                     .limit = limit};
    if (std::optional<EbayBrowseResponse> known = remembered(key)) return std::move(*known);

    const std::chrono::nanoseconds remaining = pause_.remaining();
    if (remaining > std::chrono::nanoseconds::zero()) throw EbayRateLimitException(remaining);

    EbayBrowseResponse response;
    try {
        response = fetch(key);
    } catch (const EbayRateLimitException& refusal) {
        throw EbayRateLimitException(pause_.refused(refusal.wait()));
    }
    pause_.succeeded();
    remember(key, response);
    return response;
}

EbayBrowseResponse EbayApi::fetch(const Search& key) {
    std::string token = auth_.bearerToken();
    HttpResponse response = http_.execute(searchRequest(key, token));
    if (response.status == 401) {
        auth_.invalidate(token);
        token = auth_.bearerToken();
        response = http_.execute(searchRequest(key, token));
    }
    if (response.status == 429) throw EbayRateLimitException(retryAfter(response));
    if (response.isSuccess()) return decodeBrowseResponse(response.json<util::JsonValue>());
    const auto& messages = i18n::Strings::instance().current().messages();
    throw std::runtime_error(messages.ebaySearchFailed(
        response.status, maskSecrets(ebayErrorReason(response.text()), {token})));
}

HttpRequest EbayApi::searchRequest(const Search& key, const std::string& token) const {
    HttpRequest request = HttpRequest::get(searchUrl_);
    if (key.query) request.query("q", *key.query);
    if (key.gtin) request.query("gtin", *key.gtin);
    request.query("category_ids", std::string(VIDEO_GAMES_CATEGORY))
        .query("filter", "buyingOptions:{FIXED_PRICE},deliveryCountry:" + key.country)
        .query("limit", std::to_string(key.limit))
        .header("Authorization", "Bearer " + token)
        .header("X-EBAY-C-MARKETPLACE-ID", key.marketplaceId);
    return request;
}

std::optional<EbayBrowseResponse> EbayApi::remembered(const Search& key) {
    const util::Instant now = clock_.now();
    std::lock_guard guard(memoMutex_);
    const auto it = std::find_if(memo_.begin(), memo_.end(),
                                 [&](const auto& entry) { return entry.first == key; });
    if (it == memo_.end()) return std::nullopt;
    if (now.since(it->second.fetchedAt) >= MEMO_LIFETIME) {
        memo_.erase(it);
        return std::nullopt;
    }
    return it->second.response;
}

void EbayApi::remember(const Search& key, const EbayBrowseResponse& response) {
    const util::Instant now = clock_.now();
    std::lock_guard guard(memoMutex_);
    std::erase_if(memo_, [&](const auto& entry) { return entry.first == key; });
    memo_.emplace_back(key, Answer{response, now});
    while (memo_.size() > MEMO_MAX_ENTRIES) memo_.erase(memo_.begin());
}

std::string toString(const EbayApi::Search& search) {
    return "Search(marketplaceId=" + search.marketplaceId + ", country=" + search.country
           + ", query=" + util::textOf(search.query) + ", gtin=" + util::textOf(search.gtin)
           + ", limit=" + std::to_string(search.limit) + ")";
}

}  // namespace cartavo::data
