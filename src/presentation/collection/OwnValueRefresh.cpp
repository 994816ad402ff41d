#include "presentation/collection/OwnValueRefresh.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

OwnValueRefresh::OwnValueRefresh(domain::RefreshOwnedValuesUseCase refreshOwnedValues,
                                 const OwnCollection& collection,
                                 util::Flow<domain::OwnSummary> summary, util::MainDispatcher& main,
                                 QObject* parent)
    : QObject(parent),
      refreshOwnedValues_(refreshOwnedValues),
      collection_(collection),
      main_(main),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {
    // The summary's currency: its first value starts the automatic run; every later one cancels
    // the run in hand and starts another.
    currencyWatch_ = summary.map([](const domain::OwnSummary& s) { return s.currency; })
                         .distinctUntilChanged()
                         .subscribe(main_, [this, first = true](const std::string&) mutable {
                             if (!std::exchange(first, false)) restart();
                             start(true);
                         });
    // The status line counts the unvalued items while no run has anything to say.
    summaryShow_ = summary.subscribe(main_, [this](const domain::OwnSummary& s) {
        summary_ = s;
        Q_EMIT changed();
    });
    stateShow_ = state_.subscribe(main_, [this](const ValueRefreshState& state) {
        shown_ = state;
        Q_EMIT changed();
    });
}

OwnValueRefresh::~OwnValueRefresh() {
    stateShow_.cancel();
    summaryShow_.cancel();
    currencyWatch_.cancel();
    scope_.cancel();
}

void OwnValueRefresh::updatePrices() {
    start(false);
}

void OwnValueRefresh::start(bool automatic) {
    if (!job_.isDone()) return;
    uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        generation = generation_;
    }
    job_ = scope_.launch([this, automatic, generation] { run(automatic, generation); });
}

void OwnValueRefresh::restart() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        state_.set(RefreshIdle{});
    }
    // Cancelled and forgotten at once, so the next start does not wait for it to wind down.
    job_.cancel();
    job_ = {};
}

void OwnValueRefresh::write(uint64_t generation, ValueRefreshState state) {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    state_.set(std::move(state));
}

void OwnValueRefresh::run(bool automatic, uint64_t generation) {
    std::optional<domain::ValueRefreshOutcome> outcome;
    std::optional<std::string> error;
    try {
        const auto index = collection_.loaded();
        const auto& items = index->items();
        if (automatic && (items.empty() || !refreshOwnedValues_.isDue())) return;
        outcome = refreshOwnedValues_.invoke(items, [&](int32_t done, int32_t total) {
            util::checkCancelled();
            write(generation, RefreshRunning{.done = done, .total = total});
        });
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    util::checkCancelled();
    if (isSilent(automatic, outcome)) {
        write(generation, RefreshIdle{});
    } else {
        write(generation, RefreshDone{.outcome = outcome, .error = error});
    }
}

double OwnValueRefresh::progress() const {
    return progressFraction(shown_).value_or(-1.0);
}

QString OwnValueRefresh::status() const {
    const auto line = statusLine(shown_, summary_);
    return line ? QString::fromStdString(*line) : QString();
}

}  // namespace cartavo::presentation
