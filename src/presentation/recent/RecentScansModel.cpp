#include "presentation/recent/RecentScansModel.h"

#include <QString>

#include "i18n/Strings.h"
#include "presentation/components/DisplayTexts.h"
#include "presentation/components/MoneyText.h"

namespace cartavo::presentation {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

RecentScanTexts recentScanTexts(const domain::RecentScan& recent, domain::Market market,
                                util::Instant now, const util::TimeZone& zone) {
    const auto& strings = i18n::Strings::instance().current();
    RecentScanTexts texts;
    texts.console = shortConsoleName(recent.scan.recognizedGame.platform, market);
    std::vector<std::string> parts;
    if (!texts.console.empty()) parts.push_back(texts.console);
    parts.push_back(formatShortDate(zone.localDate(recent.scan.scannedAt), strings));
    if (recent.owned) parts.emplace_back(strings.scan().owned());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) texts.supporting += " \u2022 ";
        texts.supporting += parts[i];
    }
    if (const auto& snapshot = recent.scan.priceSnapshot) {
        texts.price = formatPrice(snapshot->cents, snapshot->currency, strings);
        texts.condition = strings.scan().conditionName(snapshot->condition);
        const int32_t days = daysSince(snapshot->pricedAt, now, zone);
        if (days >= OLD_PRICE_DAYS) texts.age = formatAgeDays(days, strings);
    }
    return texts;
}

RecentScansModel::RecentScansModel(const util::Clock& clock, const util::TimeZoneProvider& timeZone,
                                   QObject* parent)
    : KeyedListModel(parent), clock_(clock), timeZone_(timeZone) {}

int RecentScansModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(scans_.size());
}

QHash<int, QByteArray> RecentScansModel::roleNames() const {
    return {{ScanIdRole, "scanId"},         {TitleRole, "title"},
            {PlatformRole, "platform"},     {ImageUriRole, "imageUri"},
            {OwnedRole, "owned"},           {AwaitingPriceRole, "awaitingPrice"},
            {SupportingRole, "supporting"}, {PriceRole, "price"},
            {ConditionRole, "condition"},   {AgeRole, "age"},
            {ConsoleRole, "console"},       {DeleteTextRole, "deleteText"}};
}

QVariant RecentScansModel::data(const QModelIndex& index, int role) const {
    if (index.parent().isValid() || index.row() < 0 || index.row() >= count()) return {};
    const domain::RecentScan& recent = scans_[static_cast<std::size_t>(index.row())];
    const auto& game = recent.scan.recognizedGame;
    switch (role) {
        case ScanIdRole: return QVariant::fromValue<qint64>(recent.scan.id);
        case Qt::DisplayRole:
        case TitleRole: return qt(game.title);
        case PlatformRole: return qt(game.platform);
        case ImageUriRole: return recent.scan.imageUri ? qt(*recent.scan.imageUri) : QString();
        case OwnedRole: return recent.owned;
        // A snapshot wins over the waiting set.
        case AwaitingPriceRole: return recent.awaitingPrice && !recent.scan.priceSnapshot;
        case DeleteTextRole: {
            const auto& scan = i18n::Strings::instance().current().scan();
            if (recent.owned) return qt(scan.deleteScanOwned(game.title));
            if (recent.scan.imageUri) return qt(scan.deleteScanWithPhoto(game.title));
            return qt(scan.deleteScan(game.title));
        }
        default: break;
    }
    const RecentScanTexts texts =
        recentScanTexts(recent, market_, clock_.now(), timeZone_.current());
    switch (role) {
        case SupportingRole: return qt(texts.supporting);
        case PriceRole: return qt(texts.price);
        case ConditionRole: return qt(texts.condition);
        case AgeRole: return qt(texts.age);
        case ConsoleRole: return qt(texts.console);
        default: return {};
    }
}

void RecentScansModel::setScans(std::vector<domain::RecentScan> scans) {
    const int before = count();
    const qint64 firstBefore = firstId();
    replaceRows(scans_, std::move(scans),
                [](const domain::RecentScan& recent) { return recent.scan.id; });
    if (before != count() || firstBefore != firstId()) Q_EMIT countChanged();
}

void RecentScansModel::setMarket(domain::Market market) {
    if (market == market_) return;
    market_ = market;
    textsChanged();
}

void RecentScansModel::textsChanged() {
    if (scans_.empty()) return;
    Q_EMIT dataChanged(index(0), index(count() - 1));
}

int RecentScansModel::rowOf(qint64 scanId) const {
    for (int row = 0; row < count(); ++row) {
        if (scans_[static_cast<std::size_t>(row)].scan.id == scanId) return row;
    }
    return -1;
}

QString RecentScansModel::deleteTextOf(qint64 scanId) const {
    const int row = rowOf(scanId);
    return row < 0 ? QString() : data(index(row), DeleteTextRole).toString();
}

}  // namespace cartavo::presentation
