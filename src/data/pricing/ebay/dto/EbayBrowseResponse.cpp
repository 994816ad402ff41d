#include "data/pricing/ebay/dto/EbayBrowseResponse.h"

#include <utility>

#include "util/json/AppJson.h"

namespace cartavo::data {
namespace {

// The answer with its listings still unread, so that each is read on its own.
struct BrowseEnvelope {
    std::vector<std::optional<util::JsonValue>> itemSummaries;
    int32_t total = 0;

    bool operator==(const BrowseEnvelope&) const = default;
};

constexpr auto jsonFields(util::JsonTag<BrowseEnvelope>) {
    using R = BrowseEnvelope;
    return util::json::fields(util::json::field("itemSummaries", &R::itemSummaries),
                              util::json::field("total", &R::total));
}

}  // namespace

EbayBrowseResponse decodeBrowseResponse(const util::JsonValue& document) {
    const auto envelope = util::AppJson::decodeValue<BrowseEnvelope>(document);
    EbayBrowseResponse response{.total = envelope.total};
    response.itemSummaries.reserve(envelope.itemSummaries.size());
    for (const std::optional<util::JsonValue>& entry : envelope.itemSummaries) {
        if (!entry) continue;
        try {
            response.itemSummaries.push_back(util::AppJson::decodeValue<EbayItemSummary>(*entry));
        } catch (const util::JsonException&) {
            // Only this listing is lost.
        }
    }
    return response;
}

}  // namespace cartavo::data
