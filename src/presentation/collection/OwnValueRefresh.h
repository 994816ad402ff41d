#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <cstdint>
#include <mutex>

#include "domain/model/OwnSummary.h"
#include "domain/usecase/RefreshOwnedValuesUseCase.h"
#include "presentation/collection/OwnCollection.h"
#include "presentation/collection/ValueRefreshState.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// The Own tab's value refresh: one run of the whole collection's values at a time, started by
/// itself for the first summary (when due) and after every change of the summary's currency,
/// which cancels the run in hand, and on request (updatePrices); with what the summary card shows
/// of it.
///
/// Threads: made, used and destroyed on the GUI thread, whose dispatcher is `main`. The runs go
/// in its own supervisor scope on the I/O pool and its properties change on the GUI thread.
/// Destroying it cancels the run; values the run wrote stay. `collection` and the `summary`
/// stream must outlive it.
class OwnValueRefresh : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the Own tab's view model")
    /// True while a run reports progress: the Update prices button is disabled.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    /// The progress bar's fraction, or -1 when no bar shows.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    /// The status line under the figures, or "".
    Q_PROPERTY(QString status READ status NOTIFY changed)

public:
    OwnValueRefresh(domain::RefreshOwnedValuesUseCase refreshOwnedValues,
                    const OwnCollection& collection, util::Flow<domain::OwnSummary> summary,
                    util::MainDispatcher& main, QObject* parent = nullptr);
    ~OwnValueRefresh() override;

    /// As last delivered to the GUI thread.
    [[nodiscard]] const ValueRefreshState& state() const noexcept { return shown_; }
    [[nodiscard]] bool refreshing() const noexcept {
        return std::holds_alternative<RefreshRunning>(shown_);
    }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString status() const;

    /// A run of the whole collection's values, unless one runs.
    Q_INVOKABLE void updatePrices();
    /// The active language changed: the status line is read again.
    void textsChanged() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    void start(bool automatic);
    void restart();
    void run(bool automatic, uint64_t generation);
    /// Sets the state unless a later run has taken over.
    void write(uint64_t generation, ValueRefreshState state);

    const domain::RefreshOwnedValuesUseCase refreshOwnedValues_;
    const OwnCollection& collection_;
    util::MainDispatcher& main_;

    // Shared by the tasks.
    util::StateValue<ValueRefreshState> state_{RefreshIdle{}};
    std::mutex mutex_;
    uint64_t generation_ = 0;  // under mutex_

    // The GUI thread's.
    ValueRefreshState shown_ = RefreshIdle{};
    domain::OwnSummary summary_;
    util::Job job_;

    util::TaskScope scope_;
    util::Subscription currencyWatch_;
    util::Subscription summaryShow_;
    util::Subscription stateShow_;
};

}  // namespace cartavo::presentation
