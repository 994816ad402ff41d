// The view-model examples of the kit's README, compiled and run. Each stretch between
// "[readme NAME]" and "[/readme]" is quoted there word for word (KitReadmeTest checks it).

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/Flow.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

// The pricing of one scan, in cents: blocking, for a worker.
using GetPricing = std::function<int64_t(int64_t scanId)>;

// [readme viewModel]
/// The price page of one scan.
class PriceViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString total READ total NOTIFY totalChanged)

public:
    PriceViewModel(GetPricing getPricing, util::MainDispatcher& main)
        : getPricing_(std::move(getPricing)), main_(main) {}
    Q_INVOKABLE void load(qint64 scanId);
    [[nodiscard]] QString total() const { return total_; }

Q_SIGNALS:
    void totalChanged();

private:
    GetPricing getPricing_;
    util::MainDispatcher& main_;
    QString total_;  // the UI thread's
    util::TaskScope scope_ = util::TaskScope::supervisor(util::Dispatchers::io());
};

void PriceViewModel::load(qint64 scanId) {
    scope_.launch([this, scanId] {
        const int64_t cents = getPricing_(scanId);  // blocks this io thread
        // Back on the UI thread, as a task of the same scope:
        scope_.launch(main_, [this, text = QString::number(cents)] {
            total_ = text;
            Q_EMIT totalChanged();
        });
    });
}
// [/readme]

TEST(KitViewModelExampleTest, TheResultReachesTheUiThreadOnlyWhileTheViewModelLives) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    auto viewModel = std::make_unique<PriceViewModel>([](int64_t id) { return id * 100; }, main);
    viewModel->load(7);
    time.runUntilIdle();
    EXPECT_EQ(viewModel->total(), "") << "not before the UI thread runs it";
    main.drain();
    EXPECT_EQ(viewModel->total(), "700");

    // A hand-off still waiting for the UI thread ends with the view model: draining after it
    // has gone touches nothing of it (the sanitizer builds would see it).
    viewModel->load(8);
    time.runUntilIdle();
    EXPECT_EQ(viewModel->total(), "700");
    viewModel.reset();
    main.drain();
}

// [readme sharedStream]
/// The collection's total while a screen shows it.
class TotalViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString total READ total NOTIFY totalChanged)

public:
    TotalViewModel(const util::Flow<int64_t>& totals, util::MainDispatcher& main,
                   const util::TimeSource& time)
        : main_(main), totals_(totals, time, 0) {}
    /// The screen calls this while it shows the total.
    void setObserved(bool observed) {
        if (!observed) {
            watch_.cancel();
            return;
        }
        watch_ = totals_.flow().subscribe(main_, [this](int64_t cents) {
            total_ = QString::number(cents);
            Q_EMIT totalChanged();
        });
    }
    [[nodiscard]] QString total() const { return total_; }
    [[nodiscard]] bool isCollecting() const { return totals_.isCollecting(); }

Q_SIGNALS:
    void totalChanged();

private:
    util::MainDispatcher& main_;
    QString total_;  // the UI thread's
    util::SharedStream<int64_t> totals_;
    util::Subscription watch_;
};
// [/readme]

TEST(KitViewModelExampleTest, ASharedStreamRunsWhileObservedAndAGraceTimeAfter) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    util::StateValue<int64_t> stored(2500);
    TotalViewModel viewModel(stored.flow(), main, time);
    EXPECT_FALSE(viewModel.isCollecting()) << "nobody shows it yet";
    viewModel.setObserved(true);
    time.runUntilIdle();
    main.drain();
    EXPECT_EQ(viewModel.total(), "2500");
    viewModel.setObserved(false);
    time.advanceBy(util::SHARE_GRACE - std::chrono::milliseconds(1));
    EXPECT_TRUE(viewModel.isCollecting());
    time.advanceBy(std::chrono::milliseconds(1));
    EXPECT_FALSE(viewModel.isCollecting());
}

}  // namespace
}  // namespace cartavo::presentation

#include "KitViewModelExampleTest.moc"
