#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "domain/listing/ListingDraft.h"
#include "domain/model/CatalogGame.h"
#include "domain/model/Market.h"
#include "domain/model/OwnedItem.h"
#include "domain/model/RecognizedGame.h"
#include "domain/model/ScannedGame.h"
#include "domain/model/ValueChange.h"
#include "i18n/AppStrings.h"
#include "i18n/Strings.h"
#include "presentation/components/GameEntryFields.h"
#include "presentation/ownedcopy/OwnedCopyFields.h"
#include "util/time/LocalDate.h"

namespace cartavo::presentation {

// What the price page shows around its prices, as value types for QML: the page's state, the
// game's header, its other matches, the copies owned, the catalog's facts and the listing draft.
// The functions are pure functions of their arguments and the language bundle given (by default
// the active one); safe from any thread.

/// The page as a whole: `kind` Loading, Loaded or Error; an error's `message` and whether
/// trying again may help (`retryable`).
class PricePageState {
    Q_GADGET
    QML_VALUE_TYPE(pricePageState)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(bool retryable MEMBER retryable CONSTANT)

public:
    QString kind = QStringLiteral("Loading");
    QString message;
    bool retryable = false;

    bool operator==(const PricePageState&) const = default;
};

/// The header: `title`; `subtitle` (the console as the market calls it, the region, the year
/// of the recognition or else of the catalog, joined by " • "); `barcode` (empty without one);
/// `lowConfidence` (the warning below 0.6, else empty); `photo` (the scan's photo) and `cover`
/// (the catalog's large cover), each empty when missing; `coverDescription`.
class GameHeaderTexts {
    Q_GADGET
    QML_VALUE_TYPE(gameHeaderTexts)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString barcode MEMBER barcode CONSTANT)
    Q_PROPERTY(QString lowConfidence MEMBER lowConfidence CONSTANT)
    Q_PROPERTY(QString photo MEMBER photo CONSTANT)
    Q_PROPERTY(QString cover MEMBER cover CONSTANT)
    Q_PROPERTY(QString coverDescription MEMBER coverDescription CONSTANT)

public:
    QString title;
    QString subtitle;
    QString barcode;
    QString lowConfidence;
    QString photo;
    QString cover;
    QString coverDescription;

    bool operator==(const GameHeaderTexts&) const = default;
};

/// One owned item: `title` (the condition's short word, " ×" and the number from 2
/// copies up); `details` (what was paid and the notes, joined by " · "); `change` (the value's
/// change since its first day, empty without one) and `trend` (1 up, -1 down, 0 unchanged or
/// none); `value` (the value of all copies, empty without one); `points` and `days` for the
/// chart (empty below 2 points) with `chartDescription`.
class CopyRowTexts {
    Q_GADGET
    QML_VALUE_TYPE(copyRowTexts)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(QString change MEMBER change CONSTANT)
    Q_PROPERTY(int trend MEMBER trend CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QVariantList points MEMBER points CONSTANT)
    Q_PROPERTY(QVariantList days MEMBER days CONSTANT)
    Q_PROPERTY(QString chartDescription MEMBER chartDescription CONSTANT)

public:
    QString title;
    QString details;
    QString change;
    int trend = 0;
    QString value;
    /// The chart's values in cents and their days (epoch days), as the chart item takes them.
    QVariantList points;
    QVariantList days;
    QString chartDescription;

    bool operator==(const CopyRowTexts&) const = default;
};

/// One fact of the catalog: its `label` and `value`.
class CatalogFactTexts {
    Q_GADGET
    QML_VALUE_TYPE(catalogFactTexts)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString label;
    QString value;

    bool operator==(const CatalogFactTexts&) const = default;
};

/// What the catalog knows of the game: whether it `matched` it, its `facts` and `summary`
/// (empty when blank), the section's `heading`; `unavailable` says that the catalog could not
/// be asked (empty otherwise). Empty while no page is loaded.
class CatalogTexts {
    Q_GADGET
    QML_VALUE_TYPE(catalogTexts)
    Q_PROPERTY(bool matched MEMBER matched CONSTANT)
    Q_PROPERTY(QList<cartavo::presentation::CatalogFactTexts> facts MEMBER facts CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString unavailable MEMBER unavailable CONSTANT)

public:
    bool matched = false;
    QList<CatalogFactTexts> facts;
    QString summary;
    QString heading;
    QString unavailable;

    bool operator==(const CatalogTexts&) const = default;
};

/// The listing draft for its dialog: `title`, `titleLabel` (its length in UTF-16 units of the
/// maximum), `price` (formatted, empty without a price), `pastedPrice` (what the price row
/// copies) and `description`.
class ListingDraftTexts {
    Q_GADGET
    QML_VALUE_TYPE(listingDraftTexts)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString titleLabel MEMBER titleLabel CONSTANT)
    Q_PROPERTY(QString price MEMBER price CONSTANT)
    Q_PROPERTY(QString pastedPrice MEMBER pastedPrice CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)

public:
    QString title;
    QString titleLabel;
    QString price;
    QString pastedPrice;
    QString description;

    bool operator==(const ListingDraftTexts&) const = default;
};

/// The dialog open over the page: `kind` none, Fix, Draft, Own or EditOwned; `entry` (the
/// fields of Fix) or `copy` (those of Own and EditOwned), each owned by the view model's window
/// and null in other kinds; `title` (Own and EditOwned) and `draft` (Draft).
class PriceDialogTexts {
    Q_GADGET
    QML_VALUE_TYPE(priceDialogTexts)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(cartavo::presentation::GameEntryFields* entry MEMBER entry CONSTANT)
    Q_PROPERTY(cartavo::presentation::OwnedCopyFields* copy MEMBER copy CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(cartavo::presentation::ListingDraftTexts draft MEMBER draft CONSTANT)

public:
    QString kind = QStringLiteral("none");
    GameEntryFields* entry = nullptr;
    OwnedCopyFields* copy = nullptr;
    QString title;
    ListingDraftTexts draft;

    bool operator==(const PriceDialogTexts&) const = default;
};

[[nodiscard]] GameHeaderTexts gameHeader(
    const domain::ScannedGame& scan, const std::optional<domain::CatalogGame>& match,
    domain::Market market, const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// One label per other match: its title, " · " and its console's short name in the market.
[[nodiscard]] QStringList alternativeLabels(const std::vector<domain::RecognizedGame>& games,
                                            domain::Market market);

/// One row per owned item, in order.
[[nodiscard]] QList<CopyRowTexts> copyRows(
    const std::vector<domain::OwnedItem>& items,
    const std::map<int64_t, domain::ValueChange>& changes, util::LocalDate today,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

/// The catalog's facts that it knows, in a fixed order; the media row always.
[[nodiscard]] QList<CatalogFactTexts> catalogFacts(
    const domain::CatalogGame& game,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

[[nodiscard]] ListingDraftTexts listingDraft(
    const domain::ListingDraft& draft,
    const i18n::AppStrings& strings = i18n::Strings::instance().current());

}  // namespace cartavo::presentation
