#include "domain/usecase/YourGames.h"

#include "util/text/TextForm.h"

namespace cartavo::domain {
namespace {

std::string ownedItemText(const OwnedItem& i) {
    return util::RecordText("OwnedItem")
        .add("id", i.id)
        .add("title", i.title)
        .add("platform", i.platform)
        .add("platformKey", i.platformKey)
        .add("region", i.region)
        .add("condition", i.condition)
        .add("quantity", i.quantity)
        .add("pricePaidCents", i.pricePaidCents)
        .add("notes", i.notes)
        .add("scannedGameId", i.scannedGameId)
        .add("photoUri", i.photoUri)
        .add("igdbId", i.igdbId)
        .add("coverImageId", i.coverImageId)
        .add("barcode", i.barcode)
        .add("valueCents", i.valueCents)
        .add("valuedAt", i.valuedAt ? std::optional(i.valuedAt->toString()) : std::nullopt)
        .add("addedAt", i.addedAt.toString())
        .add("valueCurrency", i.valueCurrency)
        .add("pricePaidCurrency", i.pricePaidCurrency)
        .str();
}

}  // namespace

std::string toString(const YourGames& g) {
    std::string owned = "{";
    for (const auto& [key, item] : g.owned) {
        if (owned.size() > 1) owned += ", ";
        owned += key + "=" + ownedItemText(item);
    }
    owned += "}";
    return util::RecordText("YourGames").add("consoles", g.consoles).add("owned", owned).str();
}

}  // namespace cartavo::domain
