#include "presentation/navigation/NavigatorModel.h"

#include <QtDebug>
#include <algorithm>

namespace cartavo::presentation {
namespace {

QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

PageEntry describe(const BackStackEntry& entry) {
    const auto* detail = entry.screen.as<Screen::ScannedGameDetail>();
    return {.key = static_cast<qint64>(entry.key),
            .screen = QString::fromStdString(toString(entry.screen)),
            .kind = text(entry.screen.kind()),
            .scannedGameId = static_cast<qint64>(detail != nullptr ? detail->scannedGameId : -1),
            .isModal = entry.screen.isModal(),
            .listsGames = entry.screen.listsGames()};
}

}  // namespace

NavigatorModel::NavigatorModel(QObject* parent)
    : QAbstractListModel(parent), own_(std::make_unique<Navigator>(true)) {
    attach(*own_);
}

NavigatorModel::NavigatorModel(Navigator& navigator, QObject* parent) : QAbstractListModel(parent) {
    attach(navigator);
}

void NavigatorModel::attach(Navigator& navigator) {
    beginResetModel();
    navigator_ = &navigator;
    rows_ = navigator_->allEntries();
    observation_ = navigator_->observe([this] { sync(); });
    endResetModel();
}

void NavigatorModel::setHasCamera(bool hasCamera) {
    if (hasCamera == this->hasCamera()) return;
    if (!own_) {
        qWarning("NavigatorModel: the process's navigator keeps its tabs");
        return;
    }
    observation_.reset();
    auto next = std::make_unique<Navigator>(hasCamera);
    attach(*next);
    own_ = std::move(next);
    Q_EMIT changed();
}

// Pages only come and go, and those that stay keep their order: removing the pages that went
// and then inserting the new ones turns the old rows into the new.
void NavigatorModel::sync() {
    const std::vector<BackStackEntry> next = navigator_->allEntries();
    const auto kept = [&next](const BackStackEntry& row) {
        return std::ranges::any_of(next, [&](const BackStackEntry& e) { return e.key == row.key; });
    };
    for (int row = static_cast<int>(rows_.size()) - 1; row >= 0; --row) {
        if (kept(rows_[static_cast<size_t>(row)])) continue;
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
    for (size_t row = 0; row < next.size(); ++row) {
        if (row < rows_.size() && rows_[row].key == next[row].key) continue;
        const int at = static_cast<int>(row);
        beginInsertRows({}, at, at);
        rows_.insert(rows_.begin() + at, next[row]);
        endInsertRows();
    }
    Q_EMIT changed();
}

int NavigatorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant NavigatorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PageEntry entry = describe(rows_[static_cast<size_t>(index.row())]);
    switch (role) {
        case KeyRole: return entry.key;
        case ScreenRole:
        case Qt::DisplayRole: return entry.screen;
        case KindRole: return entry.kind;
        case ScannedGameIdRole: return entry.scannedGameId;
        case ModalRole: return entry.isModal;
        case ListsGamesRole: return entry.listsGames;
        default: return {};
    }
}

QHash<int, QByteArray> NavigatorModel::roleNames() const {
    return {{KeyRole, "key"},       {ScreenRole, "screen"},
            {KindRole, "kind"},     {ScannedGameIdRole, "scannedGameId"},
            {ModalRole, "isModal"}, {ListsGamesRole, "listsGames"}};
}

QStringList NavigatorModel::tabs() const {
    QStringList names;
    for (const Tab tab : navigator_->tabs()) names << text(name(tab));
    return names;
}

QString NavigatorModel::currentTab() const {
    return text(name(navigator_->currentTab()));
}

QList<PageEntry> NavigatorModel::backStack() const {
    QList<PageEntry> entries;
    for (const BackStackEntry& entry : navigator_->backStackEntries()) {
        entries << describe(entry);
    }
    return entries;
}

void NavigatorModel::goTo(const QString& screen) {
    const std::optional<Screen> parsed = screenFromString(screen.toStdString());
    if (!parsed) {
        qWarning("NavigatorModel: no screen is called %s", qPrintable(screen));
        return;
    }
    navigator_->goTo(*parsed);
}

void NavigatorModel::goToPrice(qint64 scannedGameId) {
    navigator_->goTo(Screen::ScannedGameDetail{scannedGameId});
}

bool NavigatorModel::goBack() {
    return navigator_->goBack();
}

bool NavigatorModel::closePage(qint64 key) {
    return key > 0 && navigator_->close(static_cast<uint64_t>(key));
}

void NavigatorModel::selectTab(const QString& tab) {
    if (const std::optional<Tab> parsed = tabFromName(tab.toStdString())) {
        navigator_->selectTab(*parsed);
    }
}

}  // namespace cartavo::presentation
