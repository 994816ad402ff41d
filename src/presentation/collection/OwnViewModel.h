#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "domain/model/OwnSummary.h"
#include "domain/model/ValueTrend.h"
#include "domain/usecase/ObserveOwnSummaryUseCase.h"
#include "domain/usecase/ObserveOwnValueTrendUseCase.h"
#include "domain/usecase/ObserveOwnedItemsUseCase.h"
#include "domain/usecase/RefreshOwnedValuesUseCase.h"
#include "domain/usecase/ScanForOwnedItemUseCase.h"
#include "presentation/collection/OwnFilters.h"
#include "presentation/collection/OwnedIndex.h"
#include "presentation/collection/OwnedListModel.h"
#include "presentation/collection/ValueRefreshState.h"
#include "presentation/components/SharedFile.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/Mutex.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// The Own tab: the whole collection narrowed by a search text and a console, in one of three
/// orders, with its console chips, summary and value trend; the value refresh that runs by
/// itself at construction (when due) and after every change of currency, and on request; the
/// spreadsheet export; and the scan whose price page shows an owned item.
///
/// Threads: made, used and destroyed on the GUI thread, whose dispatcher is `main`. Its work runs
/// in its own supervisor scope on the I/O pool, and every property changes on the GUI thread.
/// The collection is collected for the view model's whole life; the summary too (the currency
/// watcher observes it); the filtered list, the chips and the trend only while the screen
/// observes them (setObserved) and for SHARE_GRACE after, keeping their last values. Destroying
/// the view model cancels the refresh and every other task; values the refresh wrote stay.
class OwnViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// Whether the screen shows the state; while false the derived streams may stop.
    Q_PROPERTY(bool observed READ observed WRITE setObserved NOTIFY observedChanged)
    /// The market in effect (LocalMarket.market): the console names follow it.
    Q_PROPERTY(QString market READ marketName WRITE setMarketName NOTIFY textsChanged)
    /// The active language's code (Texts.language): every text is read again when it changes.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY textsChanged)

    Q_PROPERTY(OwnedListModel* items READ itemsModel CONSTANT)
    /// True until the collection has been read once.
    Q_PROPERTY(bool loading READ loading NOTIFY itemsChanged)
    /// True while the filters leave no row of a collection that has some.
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY itemsChanged)

    Q_PROPERTY(QString query READ query NOTIFY filtersChanged)
    /// The chosen console's id, or "" for every console.
    Q_PROPERTY(QString console READ console NOTIFY filtersChanged)
    /// "VALUE", "RECENT" or "TITLE".
    Q_PROPERTY(QString sort READ sort NOTIFY filtersChanged)
    Q_PROPERTY(QString sortChip READ sortChip NOTIFY textsChanged)
    /// [{name, label}] for each order, in the menu's order.
    Q_PROPERTY(QVariantList sorts READ sorts NOTIFY textsChanged)
    /// [{id, label}] for each console chip, in order; empty with fewer than two consoles.
    Q_PROPERTY(QVariantList consoles READ consoles NOTIFY consolesChanged)

    Q_PROPERTY(int itemCount READ itemCount NOTIFY summaryChanged)
    Q_PROPERTY(QString worth READ worth NOTIFY summaryChanged)
    Q_PROPERTY(QString counts READ counts NOTIFY summaryChanged)
    /// The gain or loss against the price paid; "" when nothing paid is known.
    Q_PROPERTY(QString gain READ gain NOTIFY summaryChanged)

    Q_PROPERTY(bool hasTrend READ hasTrend NOTIFY trendChanged)
    Q_PROPERTY(QString trendLine READ trendLine NOTIFY trendChanged)
    Q_PROPERTY(QVariantList trendValues READ trendValues NOTIFY trendChanged)
    Q_PROPERTY(QString trendDescription READ trendDescription NOTIFY trendChanged)

    /// True while a refresh reports progress: the Update prices button is disabled.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshChanged)
    /// The progress bar's fraction, or -1 when no bar shows.
    Q_PROPERTY(double progress READ progress NOTIFY refreshChanged)
    /// The status line under the figures, or "".
    Q_PROPERTY(QString status READ status NOTIFY refreshChanged)

    /// A one-off message for the screen to show, or ""; it stays until messageShown().
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    OwnViewModel(domain::ObserveOwnedItemsUseCase observeOwnedItems,
                 domain::RefreshOwnedValuesUseCase refreshOwnedValues,
                 domain::ScanForOwnedItemUseCase scanForOwnedItem,
                 domain::ObserveOwnValueTrendUseCase observeValueTrend,
                 domain::ObserveOwnSummaryUseCase observeSummary, const util::Clock& clock,
                 util::MainDispatcher& main, const util::TimeSource& time,
                 const util::TimeZoneProvider& timeZone = util::SystemTimeZoneProvider::instance(),
                 QObject* parent = nullptr);
    ~OwnViewModel() override;

    // The state, as plain values (GUI thread).
    [[nodiscard]] OwnFilters filters() const { return filters_.value(); }
    [[nodiscard]] ValueRefreshState refresh() const { return refreshShown_; }
    [[nodiscard]] const domain::OwnSummary& summary() const noexcept { return summaryShown_; }
    [[nodiscard]] const std::optional<domain::ValueTrend>& trend() const noexcept {
        return trendShown_;
    }
    [[nodiscard]] const std::vector<ConsoleFilter>& consoleFilters() const noexcept {
        return consolesShown_;
    }

    // The actions of the screen (GUI thread).
    Q_INVOKABLE void onQueryChanged(const QString& query);
    /// "" clears the console filter, and so does the chosen console's own id.
    Q_INVOKABLE void onConsoleSelected(const QString& id);
    /// A sort by name ("VALUE"); other names change nothing.
    Q_INVOKABLE void onSortChanged(const QString& sort);
    /// A refresh of the whole collection's values, unless one runs.
    Q_INVOKABLE void updatePrices();
    /// Finds or makes the scan of the row's item in the background; priceScreenReady follows
    /// with its id, nothing when none could be had.
    Q_INVOKABLE void openPriceScreen(int row);
    /// Builds the export in the background; exportReady follows, or `message` says it failed.
    Q_INVOKABLE void exportCsv();
    Q_INVOKABLE void messageShown();
    /// The export could not be made: `message` says so.
    Q_INVOKABLE void exportNotSaved();
    /// Shows `text` (the file sharer's word on the export: where it was saved, or why not) as
    /// the one-off message.
    Q_INVOKABLE void showMessage(QString text);

    /// The scan whose price page shows `item`: its own while it exists, else a new one linked to
    /// it. Two calls for one item give one scan, even when the second comes before the first
    /// ended. Blocking, for any thread but the GUI thread; none on a failure; Cancelled passes.
    [[nodiscard]] std::optional<int64_t> priceScreenFor(const domain::OwnedItem& item);
    /// The whole collection as CSV, named by today's date. Blocking, for any thread but the GUI
    /// thread; waits for the collection's first reading. Throws std::runtime_error when the
    /// collection could not be read; Cancelled passes.
    [[nodiscard]] SharedFile csvExport();

    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);
    [[nodiscard]] OwnedListModel* itemsModel() noexcept { return &list_; }
    [[nodiscard]] bool loading() const noexcept { return !loaded_; }
    [[nodiscard]] bool noMatch() const noexcept { return loaded_ && list_.rowCount() == 0; }
    [[nodiscard]] QString query() const;
    [[nodiscard]] QString console() const;
    [[nodiscard]] QString sort() const;
    [[nodiscard]] QString sortChip() const;
    [[nodiscard]] QVariantList sorts() const;
    [[nodiscard]] QVariantList consoles() const;
    [[nodiscard]] int itemCount() const noexcept { return summaryShown_.itemCount; }
    [[nodiscard]] QString worth() const;
    [[nodiscard]] QString counts() const;
    [[nodiscard]] QString gain() const;
    [[nodiscard]] bool hasTrend() const noexcept { return trendShown_.has_value(); }
    [[nodiscard]] QString trendLine() const;
    [[nodiscard]] QVariantList trendValues() const;
    [[nodiscard]] QString trendDescription() const;
    [[nodiscard]] bool refreshing() const noexcept {
        return std::holds_alternative<RefreshRunning>(refreshShown_);
    }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] const QString& message() const noexcept { return message_; }

    [[nodiscard]] QString marketName() const;
    void setMarketName(const QString& market);
    [[nodiscard]] const QString& language() const noexcept { return language_; }
    void setLanguage(const QString& language);

Q_SIGNALS:
    void observedChanged();
    void itemsChanged();
    void filtersChanged();
    void consolesChanged();
    void summaryChanged();
    void trendChanged();
    void refreshChanged();
    void textsChanged();
    void messageChanged();
    void priceScreenReady(qint64 scannedGameId);
    void exportReady(const cartavo::presentation::SharedFile& file);

private:
    /// The collection as last read, or why it could not be read; neither before the first.
    struct Collection {
        std::shared_ptr<const OwnedIndex> index;
        std::optional<std::string> failure;

        bool operator==(const Collection&) const = default;
    };
    struct Shown {
        std::shared_ptr<const OwnedIndex> index;
        std::vector<std::size_t> rows;

        bool operator==(const Shown&) const = default;
    };

    void refreshPrices(bool automatic);
    void restartRefresh();
    void runRefresh(bool automatic, uint64_t generation);
    /// Sets the refresh state unless a later run has taken over.
    void writeRefresh(uint64_t generation, ValueRefreshState state);
    void showItems(const Shown& shown);
    /// Waits for the collection's first reading; throws std::runtime_error when it failed.
    [[nodiscard]] std::shared_ptr<const OwnedIndex> loadedCollection() const;

    const domain::ObserveOwnedItemsUseCase observeOwnedItems_;
    const domain::RefreshOwnedValuesUseCase refreshOwnedValues_;
    const domain::ScanForOwnedItemUseCase scanForOwnedItem_;
    const domain::ObserveOwnValueTrendUseCase observeValueTrend_;
    const domain::ObserveOwnSummaryUseCase observeSummary_;
    const util::Clock& clock_;
    util::MainDispatcher& main_;
    const util::TimeSource& time_;
    const util::TimeZoneProvider& timeZone_;

    // Shared by the tasks.
    util::StateValue<Collection> allItems_{Collection{}};
    util::StateValue<OwnFilters> filters_{OwnFilters{}};
    util::StateValue<ValueRefreshState> refresh_{RefreshIdle{}};
    std::mutex refreshMutex_;
    uint64_t refreshGeneration_ = 0;  // under refreshMutex_
    util::Mutex scanMutex_;
    std::map<int64_t, int64_t> scanOfItem_;  // under scanMutex_
    util::SharedStream<domain::OwnSummary> summary_;
    util::SharedStream<std::optional<domain::ValueTrend>> trend_;
    util::SharedStream<std::vector<ConsoleFilter>> consoles_;
    util::SharedStream<Shown> shown_;

    // The GUI thread's.
    OwnedListModel list_;
    bool observed_ = false;
    bool loaded_ = false;
    domain::Market market_ = domain::Market::US;
    domain::OwnSummary summaryShown_;
    std::optional<domain::ValueTrend> trendShown_;
    std::vector<ConsoleFilter> consolesShown_;
    ValueRefreshState refreshShown_ = RefreshIdle{};
    QString message_;
    QString language_;
    util::Job refreshJob_;

    util::TaskScope scope_;
    util::Subscription collection_;
    util::Subscription currencyWatch_;
    util::Subscription summaryShow_;
    util::Subscription refreshShow_;
    util::Subscription filtersShow_;
    util::Subscription trendShow_;
    util::Subscription consolesShow_;
    util::Subscription itemsShow_;
};

}  // namespace cartavo::presentation
