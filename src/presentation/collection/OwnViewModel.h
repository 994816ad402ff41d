#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "domain/model/OwnSummary.h"
#include "domain/model/ValueTrend.h"
#include "domain/usecase/ObserveOwnSummaryUseCase.h"
#include "domain/usecase/ObserveOwnValueTrendUseCase.h"
#include "domain/usecase/ObserveOwnedItemsUseCase.h"
#include "domain/usecase/RefreshOwnedValuesUseCase.h"
#include "domain/usecase/ScanForOwnedItemUseCase.h"
#include "presentation/collection/OwnCollection.h"
#include "presentation/collection/OwnCsvExport.h"
#include "presentation/collection/OwnFilters.h"
#include "presentation/collection/OwnValueRefresh.h"
#include "presentation/collection/OwnedIndex.h"
#include "presentation/collection/OwnedListModel.h"
#include "presentation/components/Choice.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Mutex.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

/// The Own tab: the whole collection narrowed by a search text and a console, in one of three
/// orders, with its console chips, summary and value trend; the scan whose price page shows an
/// owned item; and the one-off message. Its parts: the value refresh (`valueRefresh`, see
/// OwnValueRefresh) and the spreadsheet export (`csvExport`, see OwnCsvExport), whose failure
/// the message tells.
///
/// Threads: made, used and destroyed on the GUI thread, whose dispatcher is `main`. Its work runs
/// in its own supervisor scope on the I/O pool, and every property changes on the GUI thread.
/// The collection is collected for the view model's whole life; the summary too (the value
/// refresh watches its currency); the filtered list, the chips and the trend only while the
/// screen observes them (setObserved) and for SHARE_GRACE after, keeping their last values.
/// Destroying the view model cancels the refresh and every other task; values the refresh wrote
/// stay.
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
    /// Each order (its name as key), in the menu's order.
    Q_PROPERTY(QList<cartavo::presentation::Choice> sorts READ sorts NOTIFY textsChanged)
    /// Each console chip (the console's id as key), in order; none with fewer than two consoles.
    Q_PROPERTY(QList<cartavo::presentation::Choice> consoles READ consoles NOTIFY consolesChanged)

    Q_PROPERTY(int itemCount READ itemCount NOTIFY summaryChanged)
    Q_PROPERTY(QString worth READ worth NOTIFY summaryChanged)
    Q_PROPERTY(QString counts READ counts NOTIFY summaryChanged)
    /// The gain or loss against the price paid; "" when nothing paid is known.
    Q_PROPERTY(QString gain READ gain NOTIFY summaryChanged)

    Q_PROPERTY(bool hasTrend READ hasTrend NOTIFY trendChanged)
    Q_PROPERTY(QString trendLine READ trendLine NOTIFY trendChanged)
    Q_PROPERTY(QVariantList trendValues READ trendValues NOTIFY trendChanged)
    Q_PROPERTY(QString trendDescription READ trendDescription NOTIFY trendChanged)

    Q_PROPERTY(cartavo::presentation::OwnValueRefresh* valueRefresh READ valueRefresh CONSTANT)
    Q_PROPERTY(cartavo::presentation::OwnCsvExport* csvExport READ csvExport CONSTANT)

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
    /// Finds or makes the scan of the row's item in the background; priceScreenReady follows
    /// with its id, nothing when none could be had.
    Q_INVOKABLE void openPriceScreen(int row);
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

    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);
    [[nodiscard]] OwnedListModel* itemsModel() noexcept { return &list_; }
    [[nodiscard]] bool loading() const noexcept { return !loaded_; }
    [[nodiscard]] bool noMatch() const noexcept { return loaded_ && list_.rowCount() == 0; }
    [[nodiscard]] QString query() const;
    [[nodiscard]] QString console() const;
    [[nodiscard]] QString sort() const;
    [[nodiscard]] QString sortChip() const;
    [[nodiscard]] QList<Choice> sorts() const;
    [[nodiscard]] QList<Choice> consoles() const;
    [[nodiscard]] int itemCount() const noexcept { return summaryShown_.itemCount; }
    [[nodiscard]] QString worth() const;
    [[nodiscard]] QString counts() const;
    [[nodiscard]] QString gain() const;
    [[nodiscard]] bool hasTrend() const noexcept { return trendShown_.has_value(); }
    [[nodiscard]] QString trendLine() const;
    [[nodiscard]] QVariantList trendValues() const;
    [[nodiscard]] QString trendDescription() const;
    [[nodiscard]] OwnValueRefresh* valueRefresh() noexcept { return &valueRefresh_; }
    [[nodiscard]] OwnCsvExport* csvExport() noexcept { return &csvExport_; }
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
    void textsChanged();
    void messageChanged();
    void priceScreenReady(qint64 scannedGameId);

private:
    struct Shown {
        std::shared_ptr<const OwnedIndex> index;
        std::vector<std::size_t> rows;

        bool operator==(const Shown&) const = default;
    };

    void showItems(const Shown& shown);

    const domain::ScanForOwnedItemUseCase scanForOwnedItem_;
    const domain::ObserveOwnValueTrendUseCase observeValueTrend_;
    const domain::ObserveOwnSummaryUseCase observeSummary_;
    const util::Clock& clock_;
    util::MainDispatcher& main_;
    const util::TimeSource& time_;
    const util::TimeZoneProvider& timeZone_;

    // Shared by the tasks.
    OwnCollection collection_;
    util::StateValue<OwnFilters> filters_{OwnFilters{}};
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
    QString message_;
    QString language_;

    util::TaskScope scope_;
    util::Subscription summaryShow_;
    util::Subscription filtersShow_;
    util::Subscription trendShow_;
    util::Subscription consolesShow_;
    util::Subscription itemsShow_;

    // The parts, gone before what they read.
    OwnValueRefresh valueRefresh_;
    OwnCsvExport csvExport_;
};

}  // namespace cartavo::presentation
