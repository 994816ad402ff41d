#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/network/HttpClient.h"
#include "data/network/RateLimitPause.h"
#include "data/pricing/MarketProvider.h"
#include "data/pricing/ebay/EbayAuthRepository.h"
#include "data/pricing/ebay/dto/EbayBrowseResponse.h"
#include "util/time/Clock.h"
#include "util/time/Instant.h"

namespace cartavo::data {

/// The client of eBay's Browse item-summary search: fixed-price listings of the video-game
/// category that deliver to the current market's country, by title query or by barcode (GTIN).
/// Answers are remembered for ten minutes (at most 32, the earliest stored leaving first), and a
/// pause of its own after HTTP 429 keeps requests away while it runs.
///
/// Threads: search may be called from any task at once and switches no dispatcher; the memo's
/// lock is held only to read or store an entry, never across a request, so two equal searches
/// started together both go out and the later answer is kept. The pause changes by
/// compare-and-set only.
///
/// Blocking: a search that misses the memo blocks for the token (EbayAuthRepository) and the
/// request, within the HTTP client's time limits; on a worker, never the UI thread.
///
/// Failures: a running pause or an HTTP 429 (of the search or of the token request) is
/// EbayRateLimitException with the remaining pause; a 401 renews the token once and sends again,
/// and a second 401 counts as any other error status: std::runtime_error with the active
/// language's ebaySearchFailed text and eBay's reason. Other failures of the token request,
/// transport failures, time-outs and an answer that does not read pass through unchanged and
/// touch neither the pause nor the memo. util::Cancelled passes through. A failed search stores
/// nothing.
class EbayApi {
public:
    static constexpr std::chrono::minutes MEMO_LIFETIME{10};
    static constexpr std::size_t MEMO_MAX_ENTRIES = 32;
    static constexpr int32_t DEFAULT_LIMIT = 50;
    static constexpr std::string_view SEARCH_PATH = "/buy/browse/v1/item_summary/search";
    static constexpr std::string_view VIDEO_GAMES_CATEGORY = "139973";

    /// What a search asks; the memo's key.
    struct Search {
        std::string marketplaceId;
        /// Two-letter code of the delivery country.
        std::string country;
        std::optional<std::string> query;
        std::optional<std::string> gtin;
        int32_t limit = DEFAULT_LIMIT;

        bool operator==(const Search&) const = default;
    };

    /// `http`, `auth` and `clock` must outlive the client; the pause runs on `clock` along
    /// `ladder`. `baseUrl` is eBay's API host (a loopback fake in tests).
    EbayApi(const HttpClient& http, EbayAuthRepository& auth, MarketProvider market,
            const util::Clock& clock, std::string baseUrl = std::string(EBAY_API_BASE_URL),
            std::vector<std::chrono::milliseconds> ladder = RateLimitPause::STANDARD_LADDER);

    /// The listings for a title query or a barcode in the market chosen now (read anew for each
    /// search). A remembered answer is served even while the pause runs.
    [[nodiscard]] EbayBrowseResponse search(const std::optional<std::string>& query,
                                            const std::optional<std::string>& gtin,
                                            int32_t limit = DEFAULT_LIMIT);

    /// The request a search sends with `token`: the parameters and headers in their order.
    [[nodiscard]] HttpRequest searchRequest(const Search& key, const std::string& token) const;

    [[nodiscard]] EbayAuthRepository& auth() const noexcept { return auth_; }
    [[nodiscard]] const RateLimitPause& pause() const noexcept { return pause_; }

private:
    struct Answer {
        EbayBrowseResponse response;
        util::Instant fetchedAt;
    };

    EbayBrowseResponse fetch(const Search& key);
    std::optional<EbayBrowseResponse> remembered(const Search& key);
    void remember(const Search& key, const EbayBrowseResponse& response);

    const HttpClient& http_;
    EbayAuthRepository& auth_;
    const MarketProvider market_;
    const util::Clock& clock_;
    const std::string searchUrl_;
    RateLimitPause pause_;
    std::mutex memoMutex_;
    // Guarded by memoMutex_; in storing order, the earliest first.
    std::vector<std::pair<Search, Answer>> memo_;
};

/// "Search(marketplaceId=EBAY_US, country=US, query=..., gtin=null, limit=50)".
[[nodiscard]] std::string toString(const EbayApi::Search& search);

}  // namespace cartavo::data
