#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <variant>

#include "domain/model/LotSummary.h"
#include "domain/model/Market.h"
#include "domain/usecase/AddLotToOwnUseCase.h"
#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/EndLotUseCase.h"
#include "domain/usecase/LotToOwn.h"
#include "domain/usecase/ObserveActiveLotUseCase.h"
#include "domain/usecase/SetLotAskingPriceUseCase.h"
#include "presentation/lot/LotGamesModel.h"
#include "presentation/lot/LotPageTexts.h"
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
/// collection would do, whether an add runs, and the outcomes of adds until the page has shown
/// them, one after the other; it sets the asking price, adds the lot (one add at a time) and ends
/// the lot. For QML the same as texts in the active language for the market in effect:
///
///   ThemeText { text: viewModel.totals.total }
///
/// `totals` and `addition` (what adding would do) change (and signal) only when their texts do;
/// `games` are the rows; `message` is the outcome shown first, until messageShown().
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
    /// The market in effect (LocalMarket.market) and the active language's code (Texts.language).
    Q_PROPERTY(QString market READ marketName WRITE setMarketName NOTIFY textsChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY textsChanged)
    Q_PROPERTY(bool hasLot READ hasLot NOTIFY lotChanged)
    Q_PROPERTY(cartavo::presentation::LotTotalsTexts totals READ totals NOTIFY totalsChanged)
    Q_PROPERTY(cartavo::presentation::LotAddTexts addition READ addition NOTIFY additionChanged)
    Q_PROPERTY(cartavo::presentation::LotGamesModel* games READ games CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY addResultChanged)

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
    /// The outcome the page shows, the first of those not yet shown; none when all were.
    [[nodiscard]] std::optional<AddLotResult> addResult() const;

    /// Stores `cents` (none clears it) in the running lot's currency; nothing without a lot.
    void setAskingPrice(std::optional<int64_t> cents);
    /// The same from QML: cents, or null (or undefined) to remove it; other values do nothing.
    Q_INVOKABLE void saveAsking(const QVariant& cents);
    /// The asking price as the editor starts it: "" without one, else its editable form.
    Q_INVOKABLE [[nodiscard]] QString editableAsking() const;
    /// A typed asking price in cents, or null when the text does not read as a price. Pure.
    Q_INVOKABLE [[nodiscard]] QVariant parseAsking(const QString& text) const;
    /// Adds the lot as it stands now, unless no lot runs or an add runs already.
    Q_INVOKABLE void addToOwn();
    /// The outcome shown has been seen: the next one, if any, takes its place.
    Q_INVOKABLE void messageShown();
    Q_INVOKABLE void endLot();

    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);

    [[nodiscard]] QString marketName() const;
    void setMarketName(const QString& market);
    [[nodiscard]] const QString& language() const noexcept { return language_; }
    void setLanguage(const QString& language);
    [[nodiscard]] bool hasLot() const noexcept { return lotNow_.has_value(); }
    [[nodiscard]] const LotTotalsTexts& totals() const noexcept { return totals_; }
    [[nodiscard]] const LotAddTexts& addition() const noexcept { return addition_; }
    [[nodiscard]] LotGamesModel* games() noexcept { return &games_; }
    /// The text of addResult(), or "".
    [[nodiscard]] QString message() const;

Q_SIGNALS:
    void observedChanged();
    void lotChanged();
    void awaitingPriceChanged();
    void toOwnChanged();
    void addingChanged();
    void addResultChanged();
    void textsChanged();
    void totalsChanged();
    void additionChanged();

private:
    void finishAdd(AddLotResult result);
    /// The texts, the rows and their signals, after a change of what they show.
    void showTexts();

    UseCases useCases_;
    util::MainDispatcher& main_;
    util::SharedStream<std::optional<domain::LotSummary>> lot_;
    util::SharedStream<std::set<int64_t>> awaiting_;
    util::SharedStream<std::optional<domain::LotToOwn>> toOwn_;

    // The UI thread's.
    bool observed_ = false;
    bool adding_ = false;
    std::deque<AddLotResult> outcomes_;
    std::optional<domain::LotSummary> lotNow_;
    std::set<int64_t> awaitingNow_;
    std::optional<domain::LotToOwn> toOwnNow_;
    domain::Market market_ = domain::Market::US;
    QString language_;
    LotTotalsTexts totals_;
    LotAddTexts addition_;
    LotGamesModel games_{this};

    util::TaskScope scope_ = util::TaskScope::supervisor(util::Dispatchers::io());
    util::Subscription lotWatch_;
    util::Subscription awaitingWatch_;
    util::Subscription toOwnWatch_;
};

}  // namespace cartavo::presentation
