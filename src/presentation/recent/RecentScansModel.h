#pragma once

#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "domain/model/Market.h"
#include "domain/usecase/RecentScan.h"
#include "presentation/components/KeyedListModel.h"
#include "util/time/Clock.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// The texts of one recent scan as its row and its tile show them.
struct RecentScanTexts {
    /// Console short name, scan date and "Owned", joined by " • ", skipping what is absent.
    std::string supporting;
    /// The price of the snapshot, or empty.
    std::string price;
    /// The snapshot's condition in full words, or empty.
    std::string condition;
    /// How old the snapshot is, from OLD_PRICE_DAYS on; empty before.
    std::string age;
    /// The console's short name (the tile's second line without a price).
    std::string console;
};

[[nodiscard]] RecentScanTexts recentScanTexts(const domain::RecentScan& scan, domain::Market market,
                                              util::Instant now, const util::TimeZone& zone);

/// The recent scans, one row per scan keyed by its id (see KeyedListModel for how a new list
/// reaches a view). The texts are made when read, in the active language, for the model's
/// market; textsChanged() re-reads them. GUI thread only.
class RecentScansModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// The first scan's id, or -1: a list jumps to its start when this changes.
    Q_PROPERTY(qint64 firstId READ firstId NOTIFY countChanged)

public:
    enum Role {
        ScanIdRole = Qt::UserRole + 1,
        TitleRole,
        PlatformRole,
        ImageUriRole,
        OwnedRole,
        AwaitingPriceRole,
        SupportingRole,
        PriceRole,
        ConditionRole,
        AgeRole,
        ConsoleRole,
        /// The delete dialog's sentence for this scan.
        DeleteTextRole,
    };

    RecentScansModel(const util::Clock& clock, const util::TimeZoneProvider& timeZone,
                     QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setScans(std::vector<domain::RecentScan> scans);
    [[nodiscard]] const std::vector<domain::RecentScan>& scans() const noexcept { return scans_; }
    void setMarket(domain::Market market);
    void textsChanged();
    [[nodiscard]] int count() const noexcept { return static_cast<int>(scans_.size()); }
    [[nodiscard]] qint64 firstId() const noexcept {
        return scans_.empty() ? -1 : static_cast<qint64>(scans_.front().scan.id);
    }
    /// The row of a scan, or -1.
    Q_INVOKABLE [[nodiscard]] int rowOf(qint64 scanId) const;
    /// The delete confirmation's sentence for a listed scan, or "".
    Q_INVOKABLE [[nodiscard]] QString deleteTextOf(qint64 scanId) const;

Q_SIGNALS:
    void countChanged();

private:
    const util::Clock& clock_;
    const util::TimeZoneProvider& timeZone_;
    std::vector<domain::RecentScan> scans_;
    domain::Market market_ = domain::Market::US;
};

}  // namespace cartavo::presentation
