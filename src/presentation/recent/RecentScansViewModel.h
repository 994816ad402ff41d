#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/usecase/DeleteScannedGameUseCase.h"
#include "domain/usecase/ObserveRecentScansUseCase.h"
#include "presentation/recent/RecentScansModel.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// The recent-scans screen: every stored scan, newest first, with whether it is owned and waits
/// for a price, and the deletion of one scan.
///
/// Threads: made, used and destroyed on the GUI thread (`main`); deletions run in its own
/// supervisor scope on the I/O pool. The list is collected while the screen observes it
/// (setObserved) and for SHARE_GRACE after; the last list stays. Destroying it cancels a
/// deletion still running.
class RecentScansViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(bool observed READ observed WRITE setObserved NOTIFY observedChanged)
    /// The market in effect (LocalMarket.market) and the active language (Texts.language): the
    /// row texts follow them.
    Q_PROPERTY(QString market READ marketName WRITE setMarketName NOTIFY textsChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY textsChanged)
    Q_PROPERTY(RecentScansModel* scans READ scansModel CONSTANT)
    /// True until the first list has arrived.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// A one-off message for the screen to show, or ""; it stays until messageShown().
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    RecentScansViewModel(
        const domain::ObserveRecentScansUseCase& observeRecentScans,
        domain::DeleteScannedGameUseCase deleteScannedGame, util::MainDispatcher& main,
        const util::TimeSource& time,
        const util::TimeZoneProvider& timeZone = util::SystemTimeZoneProvider::instance(),
        QObject* parent = nullptr);
    ~RecentScansViewModel() override;

    /// Deletes the scan in the background and returns at once. The row goes when the stored
    /// data say so; a failure leaves the scan and shows `message`.
    Q_INVOKABLE void remove(qint64 scannedGameId);
    Q_INVOKABLE void messageShown();

    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);
    [[nodiscard]] RecentScansModel* scansModel() noexcept { return &model_; }
    [[nodiscard]] bool loading() const noexcept { return !loaded_; }
    [[nodiscard]] const QString& message() const noexcept { return message_; }
    [[nodiscard]] QString marketName() const { return market_; }
    void setMarketName(const QString& market);
    [[nodiscard]] const QString& language() const noexcept { return language_; }
    void setLanguage(const QString& language);

Q_SIGNALS:
    void observedChanged();
    void loadingChanged();
    void messageChanged();
    void textsChanged();

private:
    const domain::DeleteScannedGameUseCase deleteScannedGame_;
    util::MainDispatcher& main_;
    util::SharedStream<std::optional<std::vector<domain::RecentScan>>> scans_;

    RecentScansModel model_;
    bool observed_ = false;
    bool loaded_ = false;
    QString message_;
    QString market_ = QStringLiteral("US");
    QString language_;

    util::TaskScope scope_;
    util::Subscription shown_;
};

}  // namespace cartavo::presentation
