#include "presentation/collection/OwnedListModel.h"

#include <QString>
#include <algorithm>

#include "domain/model/IgdbImageUrl.h"
#include "i18n/Strings.h"
#include "presentation/components/DisplayTexts.h"
#include "presentation/components/MoneyText.h"
#include "util/CheckedMath.h"

namespace cartavo::presentation {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

OwnedRowTexts rowTexts(const domain::OwnedItem& item, domain::Market market) {
    const auto& strings = i18n::Strings::instance().current();
    OwnedRowTexts texts;
    texts.subtitle = shortConsoleName(item.platform, market) + " · "
                     + strings.common().conditionLabel(item.condition);
    if (item.quantity >= 2) texts.subtitle += "\u00A0\u00D7" + std::to_string(item.quantity);
    if (!item.valueCents) {
        texts.value = NO_AMOUNT;
        return texts;
    }
    texts.value = formatPrice(*item.totalValueCents(), item.valueCurrency, strings);
    if (item.quantity >= 2) {
        texts.perCopy =
            strings.own().pricePerCopy(formatPrice(*item.valueCents, item.valueCurrency, strings));
    }
    if (item.pricePaidCents && item.pricePaidCurrency == item.valueCurrency) {
        const int64_t difference =
            util::saturatingSub(*item.totalValueCents(), *item.totalPaidCents());
        texts.gainNegative = difference < 0;
        texts.gain =
            texts.gainNegative
                ? "\u2212"
                      + formatPrice(util::saturatingSub(0, difference), item.valueCurrency, strings)
                : "+" + formatPrice(difference, item.valueCurrency, strings);
    }
    return texts;
}

OwnedListModel::OwnedListModel(QObject* parent) : KeyedListModel(parent) {}

int OwnedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QHash<int, QByteArray> OwnedListModel::roleNames() const {
    return {{ItemIdRole, "itemId"},     {TitleRole, "title"},
            {SubtitleRole, "subtitle"}, {NotesRole, "notes"},
            {ValueRole, "value"},       {PerCopyRole, "perCopy"},
            {GainRole, "gain"},         {GainNegativeRole, "gainNegative"},
            {PictureRole, "picture"},   {ScannedGameIdRole, "scannedGameId"}};
}

QVariant OwnedListModel::data(const QModelIndex& index, int role) const {
    const domain::OwnedItem* item = itemAt(index.row());
    if (!item || index.parent().isValid() || index.column() != 0) return {};
    switch (role) {
        case ItemIdRole: return QVariant::fromValue<qint64>(item->id);
        case Qt::DisplayRole:
        case TitleRole: return qt(item->title);
        case NotesRole: return item->notes ? qt(*item->notes) : QString();
        case PictureRole: {
            auto address = domain::IgdbImageUrl::coverBig(item->coverImageId);
            if (!address) address = item->photoUri;
            return address ? qt(*address) : QString();
        }
        case ScannedGameIdRole:
            return item->scannedGameId ? QVariant::fromValue<qint64>(*item->scannedGameId)
                                       : QVariant::fromValue<qint64>(-1);
        default: break;
    }
    const OwnedRowTexts texts = rowTexts(*item, market_);
    switch (role) {
        case SubtitleRole: return qt(texts.subtitle);
        case ValueRole: return qt(texts.value);
        case PerCopyRole: return qt(texts.perCopy);
        case GainRole: return qt(texts.gain);
        case GainNegativeRole: return texts.gainNegative;
        default: return {};
    }
}

const domain::OwnedItem* OwnedListModel::itemAt(int row) const {
    if (row < 0 || row >= static_cast<int>(items_.size())) return nullptr;
    return &items_[static_cast<std::size_t>(row)];
}

void OwnedListModel::setMarket(domain::Market market) {
    if (market == market_) return;
    market_ = market;
    textsChanged();
}

void OwnedListModel::textsChanged() {
    if (items_.empty()) return;
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void OwnedListModel::setItems(std::vector<domain::OwnedItem> items) {
    replaceRows(items_, std::move(items), [](const domain::OwnedItem& item) { return item.id; });
}

}  // namespace cartavo::presentation
