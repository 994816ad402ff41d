#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <set>
#include <variant>

#include "domain/model/LotSummary.h"
#include "domain/usecase/AddLotToOwnUseCase.h"
#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/EndLotUseCase.h"
#include "domain/usecase/LotToOwn.h"
#include "domain/usecase/ObserveActiveLotUseCase.h"
#include "domain/usecase/SetLotAskingPriceUseCase.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// The add finished: `count` games joined the collection.
struct LotAdded {
    int32_t count = 0;
    bool operator==(const LotAdded&) const = default;
};
/// The add failed; how far it got is the use case's to keep consistent.
struct LotAddFailed {
    bool operator==(const LotAddFailed&) const = default;
};
using AddLotResult = std::variant<LotAdded, LotAddFailed>;

/// The lot page: the running lot, the scans waiting for a price, what adding the lot to the
/// collection would do, whether an add runs, and the outcome of the last add until the page takes
/// it; it sets the asking price, adds the lot (one add at a time) and ends the lot.
///
/// Threads: made, used and destroyed on the UI thread; every operation returns at once. The add
/// runs in the view model's scope on the I/O pool and reports on `main`; the streams are shared
/// while observed (5 s grace, last value kept). setAskingPrice and endLot are plain calls that
/// store at once; a failure there is logged and changes nothing. Destroying the view model
/// cancels a running add, which then reports nothing.
class LotSummaryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(bool observed READ observed WRITE setObserved NOTIFY observedChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)

public:
    /// The collaborators, in the order the container fills them.
    struct UseCases {
        domain::ObserveActiveLotUseCase observeActiveLot;
        domain::EndLotUseCase endActiveLot;
        domain::SetLotAskingPriceUseCase setLotAskingPrice;
        domain::AddLotToOwnUseCase addLotToOwn;
        domain::AwaitingPriceUseCase awaitingPrice;
    };

    LotSummaryViewModel(UseCases useCases, util::MainDispatcher& main, const util::TimeSource& time,
                        QObject* parent = nullptr);
    ~LotSummaryViewModel() override;
    LotSummaryViewModel(const LotSummaryViewModel&) = delete;
    LotSummaryViewModel& operator=(const LotSummaryViewModel&) = delete;

    [[nodiscard]] util::Flow<std::optional<domain::LotSummary>> lotFlow() const {
        return lot_.flow();
    }
    [[nodiscard]] util::Flow<std::set<int64_t>> awaitingFlow() const { return awaiting_.flow(); }
    [[nodiscard]] util::Flow<std::optional<domain::LotToOwn>> toOwnFlow() const {
        return toOwn_.flow();
    }

    /// As last delivered to the UI thread while observed.
    [[nodiscard]] const std::optional<domain::LotSummary>& lot() const noexcept { return lotNow_; }
    [[nodiscard]] const std::set<int64_t>& awaitingPrice() const noexcept { return awaitingNow_; }
    [[nodiscard]] const std::optional<domain::LotToOwn>& toOwn() const noexcept {
        return toOwnNow_;
    }
    [[nodiscard]] bool adding() const noexcept { return adding_; }
    [[nodiscard]] const std::optional<AddLotResult>& addResult() const noexcept {
        return addResult_;
    }

    /// Stores `cents` (none clears it) in the running lot's currency; nothing without a lot.
    void setAskingPrice(std::optional<int64_t> cents);
    /// Adds the lot as it stands now, unless no lot runs or an add runs already.
    Q_INVOKABLE void addToOwn();
    /// The page has taken the outcome for display.
    Q_INVOKABLE void addResultShown();
    Q_INVOKABLE void endLot();

    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);

Q_SIGNALS:
    void observedChanged();
    void lotChanged();
    void awaitingPriceChanged();
    void toOwnChanged();
    void addingChanged();
    void addResultChanged();

private:
    void finishAdd(AddLotResult result);

    UseCases useCases_;
    util::MainDispatcher& main_;
    util::SharedStream<std::optional<domain::LotSummary>> lot_;
    util::SharedStream<std::set<int64_t>> awaiting_;
    util::SharedStream<std::optional<domain::LotToOwn>> toOwn_;

    // The UI thread's.
    bool observed_ = false;
    bool adding_ = false;
    std::optional<AddLotResult> addResult_;
    std::optional<domain::LotSummary> lotNow_;
    std::set<int64_t> awaitingNow_;
    std::optional<domain::LotToOwn> toOwnNow_;

    util::TaskScope scope_ = util::TaskScope::supervisor(util::Dispatchers::io());
    util::Subscription lotWatch_;
    util::Subscription awaitingWatch_;
    util::Subscription toOwnWatch_;
};

}  // namespace cartavo::presentation
