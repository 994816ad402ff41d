#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "domain/model/GamePricing.h"
#include "domain/model/Market.h"
#include "domain/model/PriceListing.h"
#include "domain/model/PriceSnapshot.h"
#include "domain/pricing/ConditionPricing.h"
#include "domain/pricing/PriceAnalysis.h"
#include "i18n/AppStrings.h"
#include "i18n/Strings.h"
#include "presentation/components/Choice.h"
#include "util/time/Instant.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

// What the pricing section of the price page shows, as value types for QML: the condition
// chips, the value card, the card of an answer without prices, the notes on the sources, the
// comparable listings and the verification links. Pure functions of their arguments and the
// language bundle given (by default the active one); amounts in the currency passed, the price
// guide's in US dollars. Safe from any thread.

/// At most this many comparable listings are listed; the heading counts them all.
inline constexpr int MAX_LISTED_COMPARABLES = 10;

/// The figures of a suggestion: `list`, `quickSale`, and, when the fees take something, `net`
/// ("≈ " and the amount) with `youKeep` (its label), else both empty; `noFees` is true only in
/// a market that charges no selling fees.
class PriceFigureTexts {
    Q_GADGET
    QML_VALUE_TYPE(priceFigureTexts)
    Q_PROPERTY(QString list MEMBER list CONSTANT)
    Q_PROPERTY(QString quickSale MEMBER quickSale CONSTANT)
    Q_PROPERTY(QString net MEMBER net CONSTANT)
    Q_PROPERTY(QString youKeep MEMBER youKeep CONSTANT)
    Q_PROPERTY(bool noFees MEMBER noFees CONSTANT)

public:
    QString list;
    QString quickSale;
    QString net;
    QString youKeep;
    bool noFees = false;

    bool operator==(const PriceFigureTexts&) const = default;
};

/// The card in the middle of the pricing section, by `kind`:
/// - "priced": `figures`, `fewListings` (a warning for 2 listings or fewer under a
///   listings-based price, else empty), `basis` (how the price was found, empty without
///   statistics), `guide` (the guide's price under a listings-based one, else empty);
/// - "noPrice": `noPrices` and `hint`;
/// - "unanswered" (an answer that holds no price at all): `title` (a rate limit, or no answer)
///   and `line` (the last price when the scan has one, `lineIsLastPrice`, else when it will be
///   priced).
/// Empty (no kind) while there is no card.
class PriceCardTexts {
    Q_GADGET
    QML_VALUE_TYPE(priceCardTexts)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(cartavo::presentation::PriceFigureTexts figures MEMBER figures CONSTANT)
    Q_PROPERTY(QString fewListings MEMBER fewListings CONSTANT)
    Q_PROPERTY(QString basis MEMBER basis CONSTANT)
    Q_PROPERTY(QString guide MEMBER guide CONSTANT)
    Q_PROPERTY(QString noPrices MEMBER noPrices CONSTANT)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(bool lineIsLastPrice MEMBER lineIsLastPrice CONSTANT)

public:
    QString kind;
    PriceFigureTexts figures;
    QString fewListings;
    QString basis;
    QString guide;
    QString noPrices;
    QString hint;
    QString title;
    QString line;
    bool lineIsLastPrice = false;

    bool operator==(const PriceCardTexts&) const = default;
};

/// A note under the prices: its `text`, and whether it tells of a failed source (`error`).
class SourceNoteTexts {
    Q_GADGET
    QML_VALUE_TYPE(sourceNoteTexts)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool error MEMBER error CONSTANT)

public:
    QString text;
    bool error = false;

    bool operator==(const SourceNoteTexts&) const = default;
};

/// One comparable listing: `title` (its condition when it has none), `details` (condition,
/// shipping, barcode match), `price` (the total with shipping), `url` (https only, else empty)
/// and `image`.
class ComparableRowTexts {
    Q_GADGET
    QML_VALUE_TYPE(comparableRowTexts)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(QString price MEMBER price CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString image MEMBER image CONSTANT)

public:
    QString title;
    QString details;
    QString price;
    QString url;
    QString image;

    bool operator==(const ComparableRowTexts&) const = default;
};

/// The verification links of a search text: `ebay` (sold listings on the market's site) and
/// `priceCharting` (empty where the guide does not serve the market).
class VerifyLinkTexts {
    Q_GADGET
    QML_VALUE_TYPE(verifyLinkTexts)
    Q_PROPERTY(QString ebay MEMBER ebay CONSTANT)
    Q_PROPERTY(QString priceCharting MEMBER priceCharting CONSTANT)

public:
    QString ebay;
    QString priceCharting;

    bool operator==(const VerifyLinkTexts&) const = default;
};

/// The pricing section of a loaded page, by `kind`: "Loading", "Error" (`error`), "Unavailable"
/// (no source can price; `unavailable` says why) or "Loaded" (`card` and `notes`). Always:
/// `shownCondition`, `chips` (LOOSE, CIB, NEW: the condition's name as the key; the chip's word,
/// then " · " and the number of kept listings when there are any, as the label), `currency`,
/// `placeholder` (the figures a card without prices is measured by), `links`, `lastPrice` (empty
/// without one). Empty (no kind) while no page is loaded.
class PricingSectionTexts {
    Q_GADGET
    QML_VALUE_TYPE(pricingSectionTexts)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString error MEMBER error CONSTANT)
    Q_PROPERTY(QString unavailable MEMBER unavailable CONSTANT)
    Q_PROPERTY(QString lastPrice MEMBER lastPrice CONSTANT)
    Q_PROPERTY(QString shownCondition MEMBER shownCondition CONSTANT)
    Q_PROPERTY(QList<cartavo::presentation::Choice> chips MEMBER chips CONSTANT)
    Q_PROPERTY(QString currency MEMBER currency CONSTANT)
    Q_PROPERTY(cartavo::presentation::PriceFigureTexts placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(cartavo::presentation::PriceCardTexts card MEMBER card CONSTANT)
    Q_PROPERTY(cartavo::presentation::VerifyLinkTexts links MEMBER links CONSTANT)
    Q_PROPERTY(QList<cartavo::presentation::SourceNoteTexts> notes MEMBER notes CONSTANT)

public:
    QString kind;
    QString error;
    QString unavailable;
    QString lastPrice;
    QString shownCondition;
    QList<Choice> chips;
    QString currency;
    PriceFigureTexts placeholder;
    PriceCardTexts card;
    VerifyLinkTexts links;
    QList<SourceNoteTexts> notes;

    bool operator==(const PricingSectionTexts&) const = default;
};

/// The comparable listings of the shown condition: `header` (counting them all) and at most
/// MAX_LISTED_COMPARABLES `rows`. Empty without listings.
class ListingsTexts {
    Q_GADGET
    QML_VALUE_TYPE(listingsTexts)
    Q_PROPERTY(QString header MEMBER header CONSTANT)
    Q_PROPERTY(QList<cartavo::presentation::ComparableRowTexts> rows MEMBER rows CONSTANT)

public:
    QString header;
    QList<ComparableRowTexts> rows;

    bool operator==(const ListingsTexts&) const = default;
};

/// One chip per condition, LOOSE, CIB, NEW. Without an analysis the words alone.
[[nodiscard]] QList<Choice> conditionChips(
    const domain::PriceAnalysis* analysis,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

[[nodiscard]] PriceFigureTexts priceFigures(
    int64_t listCents, int64_t quickSaleCents, std::optional<int64_t> netCents,
    std::string_view currency, bool chargesFees,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The figures a card without prices is measured by, so that it is as tall as a priced one.
[[nodiscard]] PriceFigureTexts placeholderFigures(
    std::string_view currency, bool chargesFees,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The value card of one condition: "priced" when it has a suggestion, else "noPrice".
[[nodiscard]] PriceCardTexts valueCard(
    const domain::ConditionPricing& pricing, std::string_view currency, bool chargesFees,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The "unanswered" card of an answer that holds no price at all.
[[nodiscard]] PriceCardTexts unansweredCard(
    const domain::GamePricing& pricing, const std::optional<domain::PriceSnapshot>& lastPrice,
    util::Instant now, const util::TimeZone& zone,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// "Last price: $19.99 (Loose), 3 weeks ago".
[[nodiscard]] std::string lastPriceLine(
    const domain::PriceSnapshot& snapshot, util::Instant now, const util::TimeZone& zone,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The notes under the prices: one per failure in the answer's order, then the one for missing
/// eBay keys.
[[nodiscard]] QList<SourceNoteTexts> sourceNotes(
    const domain::GamePricing& pricing,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

[[nodiscard]] ComparableRowTexts comparableRow(
    const domain::PriceListing& listing,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

[[nodiscard]] VerifyLinkTexts verifyLinks(std::string_view query, domain::Market market);

/// Whether a link may be opened: an https address with a host. Anything else (other schemes,
/// relative or malformed addresses) is never handed to the system.
[[nodiscard]] bool isOpenableLink(const QString& address);

}  // namespace cartavo::presentation
