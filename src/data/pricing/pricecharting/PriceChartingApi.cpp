#include "data/pricing/pricecharting/PriceChartingApi.h"

#include <stdexcept>
#include <utility>

#include "data/network/LogExcerpt.h"
#include "i18n/Strings.h"
#include "util/json/AppJson.h"
#include "util/text/Unicode.h"

namespace cartavo::data {

PriceChartingApi::PriceChartingApi(const HttpClient& http, KeyProvider key, std::string baseUrl)
    : http_(http),
      key_(std::move(key)),
      productUrl_(std::move(baseUrl) + std::string(PRODUCT_PATH)) {}

bool PriceChartingApi::isConfigured() const {
    return !util::isBlank(key_());
}

PriceChartingProductDto PriceChartingApi::product(std::string_view parameter,
                                                  const std::string& value) const {
    const std::string key = key_();
    const HttpResponse response = http_.execute(
        HttpRequest::get(productUrl_).query("t", key).query(std::string(parameter), value));
    const std::string body = response.text();
    std::optional<PriceChartingProductDto> record;
    try {
        record = util::AppJson::decode<PriceChartingProductDto>(body);
    } catch (const util::JsonException&) {
        // Not a product record; what that means depends on the status.
    }
    if (!response.isSuccess()) {
        if (record && record->errorMessage) {
            throw std::runtime_error(maskSecrets(*record->errorMessage, {key}));
        }
        throw std::runtime_error("HTTP " + std::to_string(response.status));
    }
    const auto& messages = i18n::Strings::instance().current().messages();
    if (!record) throw std::invalid_argument(std::string(messages.unexpectedResponse()));
    if (record->status == "error") {
        throw std::runtime_error(record->errorMessage ? maskSecrets(*record->errorMessage, {key})
                                                      : std::string(messages.priceChartingError()));
    }
    return std::move(*record);
}

domain::PriceListing priceChartingListing(int64_t priceCents, std::string_view label,
                                          std::optional<std::string> title,
                                          std::optional<domain::ItemCondition> condition) {
    return domain::PriceListing{.source = domain::Source::PRICE_CHARTING,
                                .condition = std::string(label),
                                .priceCents = priceCents,
                                .currency = "USD",
                                .title = std::move(title),
                                .itemCondition = condition,
                                .matchedByBarcode = false};
}

}  // namespace cartavo::data
