#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <cstdint>
#include <set>
#include <vector>

#include "domain/model/Market.h"
#include "domain/model/ScannedGame.h"
#include "presentation/components/KeyedListModel.h"

namespace cartavo::presentation {

/// One game of the lot as its row shows it, texts already in the active language.
struct LotGameRow {
    int64_t id = 0;
    QString title;
    QString platform;
    /// The console as the market writes it.
    QString console;
    QString imageUri;
    /// The snapshot's price in its own currency, else that a price is coming, else "not priced".
    QString price;
    bool operator==(const LotGameRow&) const = default;
};

[[nodiscard]] LotGameRow lotGameRow(const domain::ScannedGame& game,
                                    const std::set<int64_t>& waiting, domain::Market market);

/// The lot's games in the lot's order (newest first), one row per scan keyed by its id (see
/// KeyedListModel for how a new list reaches a view). GUI thread only.
class LotGamesModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a lot summary view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ScanIdRole = Qt::UserRole + 1,
        TitleRole,
        PlatformRole,
        ConsoleRole,
        ImageUriRole,
        PriceRole,
    };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// The rows of `games`, with the price column of those in `waiting` saying a price is coming.
    void show(const std::vector<domain::ScannedGame>& games, const std::set<int64_t>& waiting,
              domain::Market market);
    [[nodiscard]] const std::vector<LotGameRow>& rows() const noexcept { return rows_; }
    [[nodiscard]] int count() const noexcept { return static_cast<int>(rows_.size()); }

Q_SIGNALS:
    void countChanged();

private:
    std::vector<LotGameRow> rows_;
};

}  // namespace cartavo::presentation
