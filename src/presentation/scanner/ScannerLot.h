#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "domain/model/LotSummary.h"
#include "domain/model/Market.h"
#include "domain/model/RecognizedGame.h"
#include "domain/model/ScannedGame.h"
#include "presentation/scanner/ScannerUiState.h"
#include "presentation/scanner/ScannerUseCases.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// The running lot as the scanner shows it: the lot bar (its count and total, the asking price
/// and the margin) and the chip of the last game this scanner added, with that game's price,
/// which it finds itself.
///
/// Threads: `added` may be called on any thread; every other member on the GUI thread (the main
/// dispatcher's), where every signal comes. Pricing runs in this object's own supervisor scope on
/// the I/O pool; a failed pricing leaves the game not priced (the detail goes to the debug log,
/// tag "Scanner"). While observed, the lot and the chip follow the store; they keep their last
/// values otherwise.
class ScannerLot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the scanner's view model")
    Q_PROPERTY(bool running READ running NOTIFY lotChanged)
    /// The lot's count and total (a dash while no game has a price).
    Q_PROPERTY(QString barText READ barText NOTIFY lotChanged)
    /// Empty while the lot has no asking price; while some games lack a price, how many are
    /// priced instead of the margin.
    Q_PROPERTY(QString askingText READ askingText NOTIFY lotChanged)
    Q_PROPERTY(bool marginNegative READ marginNegative NOTIFY lotChanged)
    Q_PROPERTY(bool hasScan READ hasScan NOTIFY scanChanged)
    Q_PROPERTY(qint64 scanId READ scanId NOTIFY scanChanged)
    Q_PROPERTY(QString scanTitle READ scanTitle NOTIFY scanChanged)
    /// "Finding", "Found", "None" or "Waiting".
    Q_PROPERTY(QString scanPriceKind READ scanPriceKind NOTIFY scanChanged)
    /// The price as a money text when found, "not priced", "Price pending"; empty while finding.
    Q_PROPERTY(QString scanPriceText READ scanPriceText NOTIFY scanChanged)

public:
    /// Uses observeActiveLot, startActiveLot, priceScan and awaitingPrice of `useCases`.
    /// `onPriced` runs on the GUI thread when the last game added got its price. `main` and
    /// `time` must outlive this object.
    ScannerLot(const ScannerUseCases& useCases, util::MainDispatcher& main,
               const util::TimeSource& time, std::function<void()> onPriced,
               QObject* parent = nullptr);
    ~ScannerLot() override;

    /// Starts a lot; the chip forgets the game added before.
    void start();
    /// Scan `game` was added to the running lot: the chip shows it while it is being priced.
    /// Any thread.
    void added(const domain::ScannedGame& game);

    void setMarket(domain::Market market);
    void setObserved(bool observed);

    [[nodiscard]] const std::optional<domain::LotSummary>& summary() const noexcept { return lot_; }
    [[nodiscard]] const std::optional<LotScan>& scan() const noexcept { return scan_; }

    [[nodiscard]] bool running() const noexcept { return lot_.has_value(); }
    [[nodiscard]] QString barText() const;
    [[nodiscard]] QString askingText() const;
    [[nodiscard]] bool marginNegative() const;
    [[nodiscard]] bool hasScan() const noexcept { return scan_.has_value(); }
    [[nodiscard]] qint64 scanId() const;
    [[nodiscard]] QString scanTitle() const;
    [[nodiscard]] QString scanPriceKind() const;
    [[nodiscard]] QString scanPriceText() const;

Q_SIGNALS:
    void lotChanged();
    void scanChanged();

private:
    /// The last scan this scanner added to the running lot.
    struct Added {
        int64_t id = 0;
        domain::RecognizedGame game;
        LotScanPrice price;
        bool operator==(const Added&) const = default;
    };

    [[nodiscard]] static std::optional<LotScan> lastLotScan(
        const std::optional<Added>& added, const std::optional<domain::LotSummary>& lot,
        const std::set<int64_t>& awaiting);
    void price(const domain::ScannedGame& scan);

    std::function<void()> startActiveLot_;
    std::function<std::optional<domain::ScanPrice>(const domain::ScannedGame&)> priceScan_;
    util::MainDispatcher& main_;
    std::function<void()> onPriced_;

    // The GUI thread's.
    domain::Market market_ = domain::DEFAULT<domain::Market>;
    bool observed_ = false;
    std::optional<domain::LotSummary> lot_;
    std::optional<LotScan> scan_;

    util::StateValue<std::optional<Added>> lastAdded_{std::nullopt};
    util::SharedStream<std::optional<domain::LotSummary>> lotShared_;
    util::SharedStream<std::optional<LotScan>> scanShared_;
    util::TaskScope scope_;
    util::Subscription lotWatch_;
    util::Subscription scanWatch_;
};

}  // namespace cartavo::presentation
