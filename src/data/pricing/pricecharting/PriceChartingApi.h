#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/keys/KeyProvider.h"
#include "data/network/HttpClient.h"
#include "data/pricing/pricecharting/dto/PriceChartingProductDto.h"
#include "domain/model/ItemCondition.h"
#include "domain/model/PriceListing.h"

namespace cartavo::data {

/// The price guide's API host (whose requests carry the key as "t" and are never logged).
inline constexpr std::string_view PRICECHARTING_BASE_URL = "https://www.pricecharting.com";

/// The client of the price guide's product API: one product by barcode ("upc") or by search
/// text ("q"), with guide prices for loose, complete, new and graded copies. Holds no state; the
/// key is asked for on every call, so a key that arrives later is used at once.
///
/// Threads: every member may be called from any task at once. Blocking: the key provider (at
/// most its keys wait) and one request within the HTTP client's time limits; on a worker.
///
/// Failures of product: a status outside 200 to 299 is std::runtime_error with the guide's own
/// error message, else "HTTP <status>"; a success whose body is not a product record is
/// std::invalid_argument with the active language's "Unexpected response"; a record whose status
/// is "error" is std::runtime_error with its message, else the active language's
/// priceChartingError. Transport failures and time-outs of the HTTP client and failures of the
/// key provider pass through, as does util::Cancelled.
class PriceChartingApi {
public:
    static constexpr std::string_view PRODUCT_PATH = "/api/product";

    /// `http` must outlive the client; `baseUrl` is the guide's host (a loopback fake in tests).
    PriceChartingApi(const HttpClient& http, KeyProvider key,
                     std::string baseUrl = std::string(PRICECHARTING_BASE_URL));

    /// The key is set (not blank).
    [[nodiscard]] bool isConfigured() const;

    /// The product that `parameter` ("upc" or "q") = `value` finds. Does not check the key:
    /// callers ask isConfigured first.
    [[nodiscard]] PriceChartingProductDto product(std::string_view parameter,
                                                  const std::string& value) const;

private:
    const HttpClient& http_;
    const KeyProvider key_;
    const std::string productUrl_;
};

/// One guide price as a price listing: in US dollars, without link, shipping or image, never by
/// barcode; `condition` is none for the graded price.
[[nodiscard]] domain::PriceListing priceChartingListing(
    int64_t priceCents, std::string_view label, std::optional<std::string> title,
    std::optional<domain::ItemCondition> condition);

}  // namespace cartavo::data
