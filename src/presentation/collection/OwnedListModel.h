#pragma once

#include <QtQml/qqmlregistration.h>
#include <vector>

#include "domain/model/Market.h"
#include "domain/model/OwnedItem.h"
#include "presentation/components/KeyedListModel.h"

namespace cartavo::presentation {

/// The rows of the Own list, one per owned item, keyed by the item's id (see KeyedListModel for
/// how a new list reaches a view).
///
/// The row texts (console short name for `market`, condition label, money) are made when read,
/// in the active language; textsChanged() re-reads them all. GUI thread only.
class OwnedListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the collection's view model")

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        NotesRole,
        ValueRole,
        PerCopyRole,
        GainRole,
        GainNegativeRole,
        PictureRole,
        ScannedGameIdRole,
    };

    explicit OwnedListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Shows `items` in their order. Ids must be unique.
    void setItems(std::vector<domain::OwnedItem> items);
    [[nodiscard]] const std::vector<domain::OwnedItem>& items() const noexcept { return items_; }
    /// The market whose console names the subtitles use; re-reads the texts when it changes.
    void setMarket(domain::Market market);
    /// Every row's texts are read again (after a change of language).
    void textsChanged();
    /// The item of a row, for the screen's actions; none outside the rows.
    [[nodiscard]] const domain::OwnedItem* itemAt(int row) const;

private:
    std::vector<domain::OwnedItem> items_;
    domain::Market market_ = domain::Market::US;
};

/// The texts of one Own row, as the list shows them.
struct OwnedRowTexts {
    /// Console short name, " · ", condition label, and " ×n" (no-break space) from 2 copies.
    std::string subtitle;
    /// Value of all copies, or "—" without a value.
    std::string value;
    /// "$12.00 each" from 2 copies with a value; empty otherwise.
    std::string perCopy;
    /// "+$3.00" or "−$3.00" against the price paid in the value's currency; empty otherwise.
    std::string gain;
    bool gainNegative = false;
};

[[nodiscard]] OwnedRowTexts rowTexts(const domain::OwnedItem& item, domain::Market market);

}  // namespace cartavo::presentation
