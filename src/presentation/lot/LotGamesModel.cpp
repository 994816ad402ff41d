/*
 * Builds the rows of a lot's games and serves them to QML as a flat list. show() turns each scan
 * into a row through lotGameRow, which takes its texts in the language active at that moment, and
 * hands the finished list to replaceRows; data() then reads the stored rows by role. Because rows
 * hold finished texts, show() must run again after a change of language, market or waiting ids.
 */
#include "presentation/lot/LotGamesModel.h"

#include "i18n/Strings.h"
#include "presentation/components/MoneyText.h"
#include "presentation/lot/LotDeal.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LotGameRow lotGameRow(const domain::ScannedGame& game, const std::set<int64_t>& waiting,
                      domain::Market market) {
    const i18n::AppStrings& strings = i18n::Strings::instance().current();
    LotGameRow row{.id = game.id,
                   .title = qt(game.recognizedGame.title),
                   .platform = qt(game.recognizedGame.platform),
                   .console = qt(domain::localConsoleName(market, game.recognizedGame.platform)),
                   .imageUri = game.imageUri ? qt(*game.imageUri) : QString()};
    switch (lotRowPrice(game, waiting)) {
        case LotRowPrice::PRICE:
            // lotRowPrice returns PRICE only for a game with a snapshot, which the dereferences
            // rely on.
            row.price =
                qt(formatPrice(game.priceSnapshot->cents, game.priceSnapshot->currency, strings));
            break;
        case LotRowPrice::PENDING: row.price = qt(strings.scan().pricePending()); break;
        case LotRowPrice::NOT_PRICED: row.price = qt(strings.own().notPriced()); break;
    }
    return row;
}

int LotGamesModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant LotGamesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const LotGameRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case ScanIdRole: return static_cast<qint64>(row.id);
        case TitleRole: return row.title;
        case PlatformRole: return row.platform;
        case ConsoleRole: return row.console;
        case ImageUriRole: return row.imageUri;
        case PriceRole: return row.price;
        default: return {};
    }
}

QHash<int, QByteArray> LotGamesModel::roleNames() const {
    return {{ScanIdRole, "scanId"},   {TitleRole, "title"},       {PlatformRole, "platform"},
            {ConsoleRole, "console"}, {ImageUriRole, "imageUri"}, {PriceRole, "price"}};
}

void LotGamesModel::show(const std::vector<domain::ScannedGame>& games,
                         const std::set<int64_t>& waiting, domain::Market market) {
    std::vector<LotGameRow> next;
    next.reserve(games.size());
    for (const domain::ScannedGame& game : games) next.push_back(lotGameRow(game, waiting, market));
    // Taken before replaceRows changes rows_; a new list of the same length, even with other
    // games, emits no countChanged.
    const int before = count();
    replaceRows(rows_, std::move(next), [](const LotGameRow& row) { return row.id; });
    if (before != count()) Q_EMIT countChanged();
}

}  // namespace cartavo::presentation
