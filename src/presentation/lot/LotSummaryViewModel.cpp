#include "presentation/lot/LotSummaryViewModel.h"

#include <exception>
#include <string>

#include "util/AppLog.h"

namespace cartavo::presentation {

LotSummaryViewModel::LotSummaryViewModel(UseCases useCases, util::MainDispatcher& main,
                                         const util::TimeSource& time, QObject* parent)
    : QObject(parent),
      useCases_(std::move(useCases)),
      main_(main),
      lot_(useCases_.observeActiveLot.invoke(), time, std::nullopt),
      awaiting_(useCases_.awaitingPrice.observe(), time, std::set<int64_t>{}),
      toOwn_(useCases_.addLotToOwn.observe(lot_.flow()), time, std::nullopt) {}

LotSummaryViewModel::~LotSummaryViewModel() {
    lotWatch_.cancel();
    awaitingWatch_.cancel();
    toOwnWatch_.cancel();
    scope_.cancel();
}

void LotSummaryViewModel::setAskingPrice(std::optional<int64_t> cents) {
    const std::optional<domain::LotSummary> lot = lot_.value();
    if (!lot) return;
    try {
        useCases_.setLotAskingPrice.invoke(cents, lot->currency);
    } catch (const std::exception& error) {
        util::AppLog::log("LotSummary",
                          [&] { return std::string("Asking price not saved: ") + error.what(); });
    }
}

void LotSummaryViewModel::addToOwn() {
    const std::optional<domain::LotSummary> lot = lot_.value();
    if (!lot || adding_) return;
    adding_ = true;
    Q_EMIT addingChanged();
    scope_.launch([this, lot = *lot] {
        AddLotResult result = LotAddFailed{};
        try {
            result = LotAdded{useCases_.addLotToOwn.invoke(lot)};
        } catch (const std::exception& error) {
            util::AppLog::log("LotSummary", [&] {
                return std::string("Adding the lot to Own failed: ") + error.what();
            });
        }
        scope_.launch(main_, [this, result] { finishAdd(result); });
    });
}

void LotSummaryViewModel::finishAdd(AddLotResult result) {
    addResult_ = result;
    Q_EMIT addResultChanged();
    adding_ = false;
    Q_EMIT addingChanged();
}

void LotSummaryViewModel::addResultShown() {
    if (!addResult_) return;
    addResult_.reset();
    Q_EMIT addResultChanged();
}

void LotSummaryViewModel::endLot() {
    try {
        useCases_.endActiveLot.invoke();
    } catch (const std::exception& error) {
        util::AppLog::log("LotSummary",
                          [&] { return std::string("The lot did not end: ") + error.what(); });
    }
}

void LotSummaryViewModel::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    if (observed) {
        lotWatch_ =
            lot_.flow().subscribe(main_, [this](const std::optional<domain::LotSummary>& l) {
                if (l == lotNow_) return;
                lotNow_ = l;
                Q_EMIT lotChanged();
            });
        awaitingWatch_ = awaiting_.flow().subscribe(main_, [this](const std::set<int64_t>& ids) {
            if (ids == awaitingNow_) return;
            awaitingNow_ = ids;
            Q_EMIT awaitingPriceChanged();
        });
        toOwnWatch_ =
            toOwn_.flow().subscribe(main_, [this](const std::optional<domain::LotToOwn>& t) {
                if (t == toOwnNow_) return;
                toOwnNow_ = t;
                Q_EMIT toOwnChanged();
            });
    } else {
        lotWatch_.cancel();
        awaitingWatch_.cancel();
        toOwnWatch_.cancel();
    }
    Q_EMIT observedChanged();
}

}  // namespace cartavo::presentation
