#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/http/FakeHttpServer.h"

namespace cartavo::testing {

// The wire formats of eBay (OAuth token, Browse search) and of the price guide's product API, for
// fake servers that stand in for them (eBay's two paths may share one FakeHttpServer).

namespace ebay {

inline constexpr std::string_view TOKEN_PATH = "/identity/v1/oauth2/token";
inline constexpr std::string_view SEARCH_PATH = "/buy/browse/v1/item_summary/search";

/// {"access_token", "expires_in", "token_type": "Application Access Token"}.
[[nodiscard]] CannedAnswer tokenReply(std::string_view token, int64_t expiresIn = 7200);

/// One item summary of a search answer; members left none are left out.
struct Item {
    std::string title;
    std::string price;
    std::string currency = "USD";
    std::optional<std::string> url;
    std::optional<std::string> condition;
    std::optional<std::string> conditionId;
    /// The cost of the first shipping option.
    std::optional<std::string> shipping;
    std::string shippingCurrency = "USD";
    std::optional<std::string> imageUrl;
};

/// The JSON object of one item summary.
[[nodiscard]] std::string itemJson(const Item& item);
/// {"total": n, "itemSummaries": [...]} from item objects written as JSON.
[[nodiscard]] CannedAnswer searchReplyOf(const std::vector<std::string>& itemObjects);
[[nodiscard]] CannedAnswer searchReply(const std::vector<Item>& items);
/// The REST error form: {"errors": [{"errorId": 1001, "message": ..., "longMessage": ...}]}.
[[nodiscard]] CannedAnswer errorReply(int status, std::string_view message,
                                      std::optional<std::string_view> longMessage = std::nullopt);

}  // namespace ebay

namespace pricecharting {

inline constexpr std::string_view PRODUCT_PATH = "/api/product";

struct Product {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> console;
    std::optional<int64_t> loose;
    std::optional<int64_t> cib;
    std::optional<int64_t> sealed;
    std::optional<int64_t> graded;
};

/// {"status": "success", "id", "product-name", "console-name", "loose-price", "cib-price",
/// "new-price", "graded-price"}, each price left out when none.
[[nodiscard]] CannedAnswer productReply(const Product& product);
/// {"status": "error", "error-message": message}.
[[nodiscard]] CannedAnswer errorReply(int status, std::string_view message);

}  // namespace pricecharting

}  // namespace cartavo::testing
