#include "presentation/gamedetail/PricePageTexts.h"

#include <string>
#include <string_view>

#include "domain/listing/ListingDraftWriter.h"
#include "domain/model/IgdbImageUrl.h"
#include "domain/model/RegionNames.h"
#include "presentation/components/DisplayTexts.h"
#include "presentation/components/MoneyText.h"
#include "presentation/gamedetail/SharedPriceText.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr std::string_view BULLET = " \u2022 ";
constexpr std::string_view DOT = " \u00B7 ";
// A no-break space, then the multiplication sign.
constexpr std::string_view TIMES = "\u00A0\u00D7";

void join(std::string& text, std::string_view separator, std::string_view part) {
    if (part.empty()) return;
    if (!text.empty()) text += separator;
    text += part;
}

}  // namespace

GameHeaderTexts gameHeader(const domain::ScannedGame& scan,
                           const std::optional<domain::CatalogGame>& match, domain::Market market,
                           const i18n::AppStrings& strings) {
    const domain::RecognizedGame& game = scan.recognizedGame;
    const i18n::PriceStrings& price = strings.price();
    std::string subtitle = domain::localConsoleName(market, game.platform);
    if (game.region) join(subtitle, BULLET, domain::displayRegion(*game.region));
    const std::optional<int32_t> year =
        game.releaseYear ? game.releaseYear : (match ? match->releaseYear : std::nullopt);
    if (year) join(subtitle, BULLET, std::to_string(*year));
    const std::optional<std::string> cover =
        match ? domain::IgdbImageUrl::coverBig(match->igdbCoverImageId) : std::nullopt;
    return GameHeaderTexts{
        .title = qt(game.title),
        .subtitle = util::isBlank(subtitle) ? QString() : qt(subtitle),
        .barcode = scan.barcode ? qt(price.barcode(*scan.barcode)) : QString(),
        .lowConfidence = game.confidence < domain::RecognizedGame::LOW_CONFIDENCE
                             ? qt(price.lowConfidence())
                             : QString(),
        .photo = scan.imageUri ? qt(*scan.imageUri) : QString(),
        .cover = cover ? qt(*cover) : QString(),
        .coverDescription = qt(price.boxArtFor(game.title)),
    };
}

QStringList alternativeLabels(const std::vector<domain::RecognizedGame>& games,
                              domain::Market market) {
    QStringList labels;
    for (const domain::RecognizedGame& game : games) {
        labels.append(qt(game.title + std::string(DOT) + shortConsoleName(game.platform, market)));
    }
    return labels;
}

QList<CopyRowTexts> copyRows(const std::vector<domain::OwnedItem>& items,
                             const std::map<int64_t, domain::ValueChange>& changes,
                             util::LocalDate today, const i18n::AppStrings& strings) {
    QList<CopyRowTexts> rows;
    for (const domain::OwnedItem& item : items) {
        std::string title = strings.common().conditionLabel(item.condition);
        if (item.quantity >= 2) title += std::string(TIMES) + std::to_string(item.quantity);
        std::string details;
        if (item.pricePaidCents) {
            join(details, DOT,
                 strings.price().paid(
                     formatPrice(*item.pricePaidCents, item.pricePaidCurrency, strings),
                     item.quantity > 1));
        }
        if (item.notes) join(details, DOT, *item.notes);

        CopyRowTexts row{
            .title = qt(title),
            .details = qt(details),
            .value = item.totalValueCents()
                         ? qt(formatPrice(*item.totalValueCents(), item.valueCurrency, strings))
                         : QString(),
        };
        if (const auto it = changes.find(item.id); it != changes.end()) {
            const domain::ValueChange& moved = it->second;
            row.change = qt(formatValueChange(moved.changeCents, moved.currency, moved.since, today,
                                              std::nullopt, strings));
            row.trend = moved.changeCents > 0 ? 1 : moved.changeCents < 0 ? -1 : 0;
            if (moved.points.size() >= 2) {
                for (const domain::ValuePoint& point : moved.points) {
                    row.points.append(QVariant::fromValue<qint64>(point.valueCents));
                    row.days.append(QVariant::fromValue<qint64>(point.day.toEpochDay()));
                }
                row.chartDescription =
                    qt(strings.price().valueSince(formatRecentDate(moved.since, today, strings)));
            }
        }
        rows.append(row);
    }
    return rows;
}

QList<CatalogFactTexts> catalogFacts(const domain::CatalogGame& game,
                                     const i18n::AppStrings& strings) {
    const i18n::PriceStrings& price = strings.price();
    QList<CatalogFactTexts> facts;
    const auto add = [&facts](std::string_view label, std::string_view value) {
        facts.append({.label = qt(label), .value = qt(value)});
    };
    if (game.noIntroName) add(price.metaRelease(), *game.noIntroName);
    if (game.publisher) add(price.metaPublisher(), *game.publisher);
    if (game.developer) add(price.metaDeveloper(), *game.developer);
    if (game.releaseDate) add(price.metaReleased(), *game.releaseDate);
    if (game.genres) {
        const std::string genres = displayGenres(*game.genres);
        if (!genres.empty()) add(price.metaGenres(), genres);
    }
    if (game.version) {
        add(price.metaVersion(),
            game.revisionNumber ? *game.version + " " + *game.revisionNumber : *game.version);
    }
    add(price.metaMedia(), price.mediaType(game.mediaType));
    return facts;
}

ListingDraftTexts listingDraft(const domain::ListingDraft& draft, const i18n::AppStrings& strings) {
    const auto length = static_cast<int32_t>(util::utf16Length(draft.title));
    return ListingDraftTexts{
        .title = qt(draft.title),
        .titleLabel = qt(strings.price().draftTitleLabel(
            length, static_cast<int32_t>(domain::ListingDraftWriter::EBAY_TITLE_MAX))),
        .price = draft.priceCents ? qt(formatPrice(*draft.priceCents, draft.currency, strings))
                                  : QString(),
        .pastedPrice =
            draft.priceCents ? qt(pastedPrice(*draft.priceCents, draft.currency)) : QString(),
        .description = qt(draft.description),
    };
}

}  // namespace cartavo::presentation
