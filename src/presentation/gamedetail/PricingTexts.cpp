#include "presentation/gamedetail/PricingTexts.h"

#include <QUrl>

#include "domain/model/Enums.h"
#include "domain/model/VerifyLinks.h"
#include "presentation/components/DisplayTexts.h"
#include "presentation/components/MoneyText.h"
#include "presentation/gamedetail/SharedPriceText.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::string_view ABOUT = "\u2248 ";
constexpr std::string_view SEPARATOR = " \u00B7 ";
constexpr int64_t PLACEHOLDER_CENTS = 9999;

}  // namespace

QList<Choice> conditionChips(const domain::PriceAnalysis* analysis,
                             const i18n::AppStrings& strings) {
    QList<Choice> chips;
    for (const domain::ItemCondition condition : domain::entries<domain::ItemCondition>) {
        std::string label = strings.price().conditionChip(condition);
        if (analysis != nullptr) {
            const domain::ConditionPricing* entry = analysis->get(condition);
            if (entry != nullptr && entry->stats && entry->stats->count >= 1) {
                label += std::string(SEPARATOR) + std::to_string(entry->stats->count);
            }
        }
        chips.append({.key = qt(domain::nameOf(condition)), .label = qt(label)});
    }
    return chips;
}

PriceFigureTexts priceFigures(int64_t listCents, int64_t quickSaleCents,
                              std::optional<int64_t> netCents, std::string_view currency,
                              bool chargesFees, const i18n::AppStrings& strings) {
    const std::string list = formatPrice(listCents, currency, strings);
    const bool net = netCents.has_value() && *netCents < listCents;
    return PriceFigureTexts{
        .list = qt(list),
        .quickSale = qt(formatPrice(quickSaleCents, currency, strings)),
        .net = net ? qt(std::string(ABOUT) + formatPrice(*netCents, currency, strings)) : QString(),
        .youKeep = net ? qt(strings.price().youKeepAt(list)) : QString(),
        // Only a market without fees says so; one whose fees take nothing from this price
        // still charges them.
        .noFees = !chargesFees,
    };
}

PriceFigureTexts placeholderFigures(std::string_view currency, bool chargesFees,
                                    const i18n::AppStrings& strings) {
    return priceFigures(PLACEHOLDER_CENTS, PLACEHOLDER_CENTS,
                        chargesFees ? std::optional<int64_t>(PLACEHOLDER_CENTS - 1) : std::nullopt,
                        currency, chargesFees, strings);
}

PriceCardTexts valueCard(const domain::ConditionPricing& pricing, std::string_view currency,
                         bool chargesFees, const i18n::AppStrings& strings) {
    const i18n::PriceStrings& price = strings.price();
    if (!pricing.suggestion) {
        return PriceCardTexts{.kind = QStringLiteral("noPrice"),
                              .noPrices = qt(price.noPricesFound(pricing.condition)),
                              .hint = qt(price.tryAnotherCondition())};
    }
    const domain::PriceSuggestion& suggestion = *pricing.suggestion;
    const bool fromListings = suggestion.basis == domain::SuggestionBasis::EBAY_LISTINGS;
    PriceCardTexts card{
        .kind = QStringLiteral("priced"),
        .figures = priceFigures(suggestion.listCents, suggestion.quickSaleCents,
                                suggestion.netCents, currency, chargesFees, strings)};
    if (fromListings && pricing.stats && pricing.stats->count <= 2) {
        card.fewListings = qt(price.fewListings(pricing.stats->count));
    }
    if (!fromListings) {
        card.basis = qt(price.basedOnGuide());
    } else if (pricing.stats) {
        card.basis = qt(price.basedOnListings(
            pricing.stats->count, formatPrice(pricing.stats->medianCents, currency, strings),
            formatPrice(pricing.stats->lowCents, currency, strings)));
    }
    if (fromListings && pricing.guideCents) {
        card.guide = qt(price.priceChartingGuide(formatPrice(*pricing.guideCents, "USD", strings)));
    }
    return card;
}

std::string lastPriceLine(const domain::PriceSnapshot& snapshot, util::Instant now,
                          const util::TimeZone& zone, const i18n::AppStrings& strings) {
    return strings.price().lastPrice(
        formatPrice(snapshot.cents, snapshot.currency, strings),
        strings.scan().conditionName(snapshot.condition),
        formatAgeDays(daysSince(snapshot.pricedAt, now, zone), strings));
}

PriceCardTexts unansweredCard(const domain::GamePricing& pricing,
                              const std::optional<domain::PriceSnapshot>& lastPrice,
                              util::Instant now, const util::TimeZone& zone,
                              const i18n::AppStrings& strings) {
    const i18n::PriceStrings& price = strings.price();
    const bool limited = pricing.limited();
    QString line;
    if (lastPrice) {
        line = qt(lastPriceLine(*lastPrice, now, zone, strings));
    } else {
        line = qt(limited ? price.pricedWhenLimitLifts() : price.pricedWhenOnline());
    }
    return PriceCardTexts{.kind = QStringLiteral("unanswered"),
                          .title = qt(limited ? price.limitReached() : price.noAnswer()),
                          .line = line,
                          .lineIsLastPrice = lastPrice.has_value()};
}

QList<SourceNoteTexts> sourceNotes(const domain::GamePricing& pricing,
                                   const i18n::AppStrings& strings) {
    QList<SourceNoteTexts> notes;
    for (const domain::PricingFailure& failure : pricing.failures) {
        notes.append(
            {.text = qt(strings.price().sourceFailed(sourceName(failure.source), failure.reason)),
             .error = true});
    }
    if (pricing.notConfigured.contains(domain::Source::EBAY)) {
        notes.append({.text = qt(strings.price().ebayListingsUnavailable()), .error = false});
    }
    return notes;
}

ComparableRowTexts comparableRow(const domain::PriceListing& listing,
                                 const i18n::AppStrings& strings) {
    const i18n::PriceStrings& price = strings.price();
    std::string details = listing.condition;
    const auto add = [&details](std::string_view part) {
        if (part.empty()) return;
        if (!details.empty()) details += SEPARATOR;
        details += part;
    };
    if (!listing.shippingCents) {
        add(price.shippingNotListed());
    } else if (*listing.shippingCents > 0) {
        add(price.inclShipping(formatPrice(*listing.shippingCents, listing.currency, strings)));
    } else {
        add(price.freeShipping());
    }
    if (listing.matchedByBarcode) add(price.barcodeMatch());
    const QString url = listing.url ? qt(*listing.url) : QString();
    return ComparableRowTexts{
        .title = qt(listing.title.value_or(listing.condition)),
        .details = qt(details),
        .price = qt(formatPrice(listing.totalCents(), listing.currency, strings)),
        .url = isOpenableLink(url) ? url : QString(),
        .image = listing.imageUrl ? qt(*listing.imageUrl) : QString(),
    };
}

VerifyLinkTexts verifyLinks(std::string_view query, domain::Market market) {
    return VerifyLinkTexts{
        .ebay = qt(domain::VerifyLinks::ebaySold(query, market)),
        .priceCharting = domain::properties(market).hasPriceGuide
                             ? qt(domain::VerifyLinks::priceCharting(query))
                             : QString(),
    };
}

bool isOpenableLink(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

}  // namespace cartavo::presentation
