#include "presentation/collection/OwnViewModel.h"

#include <QVariantMap>
#include <exception>
#include <stdexcept>
#include <utility>

#include "domain/export/OwnCsv.h"
#include "i18n/Strings.h"
#include "presentation/components/DisplayTexts.h"
#include "presentation/components/MoneyText.h"
#include "util/CheckedMath.h"
#include "util/concurrent/Combine.h"
#include "util/concurrent/CurrentTask.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}
/// The message of a stream's failure.
std::string failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    }
}

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

OwnViewModel::OwnViewModel(domain::ObserveOwnedItemsUseCase observeOwnedItems,
                           domain::RefreshOwnedValuesUseCase refreshOwnedValues,
                           domain::ScanForOwnedItemUseCase scanForOwnedItem,
                           domain::ObserveOwnValueTrendUseCase observeValueTrend,
                           domain::ObserveOwnSummaryUseCase observeSummary,
                           const util::Clock& clock, util::MainDispatcher& main,
                           const util::TimeSource& time, const util::TimeZoneProvider& timeZone,
                           QObject* parent)
    : QObject(parent),
      observeOwnedItems_(observeOwnedItems),
      refreshOwnedValues_(refreshOwnedValues),
      scanForOwnedItem_(scanForOwnedItem),
      observeValueTrend_(observeValueTrend),
      observeSummary_(observeSummary),
      clock_(clock),
      main_(main),
      time_(time),
      timeZone_(timeZone),
      summary_(observeSummary_.invoke(), time_, observeSummary_.initial()),
      trend_(observeValueTrend_.invoke(), time_, std::nullopt),
      consoles_(allItems_.flow().map([](const Collection& collection) {
          return collection.index ? presentation::consoleFilters(collection.index->items())
                                  : std::vector<ConsoleFilter>{};
      }),
                time_, {}),
      shown_(util::combine(allItems_.flow(), filters_.flow(),
                           summary_.flow()
                               .map([](const domain::OwnSummary& s) { return s.currency; })
                               .distinctUntilChanged(),
                           [](const Collection& collection, const OwnFilters& filters,
                              const std::string& currency) {
                               Shown shown{.index = collection.index, .rows = {}};
                               if (shown.index) shown.rows = shown.index->apply(filters, currency);
                               return shown;
                           }),
             time_, Shown{}),
      list_(this),
      summaryShown_(summary_.value()),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {
    collection_ = observeOwnedItems_.invoke().subscribe(
        [this](const std::vector<domain::OwnedItem>& items) {
            allItems_.set(Collection{.index = std::make_shared<const OwnedIndex>(items)});
        },
        [this](const std::exception_ptr& failure) {
            allItems_.update([&](Collection collection) {
                collection.failure = failureText(failure);
                return collection;
            });
        });
    // The summary's currency: its first value (the initial summary, replayed at once) starts the
    // automatic refresh; every later one cancels the running refresh and starts another.
    currencyWatch_ = summary_.flow()
                         .map([](const domain::OwnSummary& s) { return s.currency; })
                         .distinctUntilChanged()
                         .subscribe(main_, [this, first = true](const std::string&) mutable {
                             if (!std::exchange(first, false)) restartRefresh();
                             refreshPrices(true);
                         });
    summaryShow_ = summary_.flow().subscribe(main_, [this](const domain::OwnSummary& summary) {
        summaryShown_ = summary;
        Q_EMIT summaryChanged();
        Q_EMIT refreshChanged();  // the status line shows the unvalued count
    });
    refreshShow_ = refresh_.subscribe(main_, [this](const ValueRefreshState& state) {
        refreshShown_ = state;
        Q_EMIT refreshChanged();
    });
    filtersShow_ =
        filters_.subscribe(main_, [this](const OwnFilters&) { Q_EMIT filtersChanged(); });
}

OwnViewModel::~OwnViewModel() {
    itemsShow_.cancel();
    consolesShow_.cancel();
    trendShow_.cancel();
    filtersShow_.cancel();
    refreshShow_.cancel();
    summaryShow_.cancel();
    currencyWatch_.cancel();
    collection_.cancel();
    scope_.cancel();
}

void OwnViewModel::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    if (observed) {
        itemsShow_ =
            shown_.flow().subscribe(main_, [this](const Shown& shown) { showItems(shown); });
        consolesShow_ =
            consoles_.flow().subscribe(main_, [this](const std::vector<ConsoleFilter>& consoles) {
                consolesShown_ = consoles;
                Q_EMIT consolesChanged();
            });
        trendShow_ =
            trend_.flow().subscribe(main_, [this](const std::optional<domain::ValueTrend>& trend) {
                trendShown_ = trend;
                Q_EMIT trendChanged();
            });
    } else {
        itemsShow_.cancel();
        consolesShow_.cancel();
        trendShow_.cancel();
    }
    Q_EMIT observedChanged();
}

void OwnViewModel::showItems(const Shown& shown) {
    if (!shown.index) return;
    std::vector<domain::OwnedItem> rows;
    rows.reserve(shown.rows.size());
    for (const std::size_t i : shown.rows) rows.push_back(shown.index->items()[i]);
    list_.setItems(std::move(rows));
    loaded_ = true;
    Q_EMIT itemsChanged();
}

void OwnViewModel::onQueryChanged(const QString& query) {
    filters_.update([text = query.toStdString()](OwnFilters f) {
        f.query = text;
        return f;
    });
}

void OwnViewModel::onConsoleSelected(const QString& id) {
    filters_.update([id = id.toStdString()](OwnFilters f) {
        if (id.empty() || f.console == id) {
            f.console.reset();
        } else {
            f.console = id;
        }
        return f;
    });
}

void OwnViewModel::onSortChanged(const QString& sort) {
    const auto chosen = sortNamed(sort.toStdString());
    if (!chosen) return;
    filters_.update([chosen](OwnFilters f) {
        f.sort = *chosen;
        return f;
    });
}

void OwnViewModel::updatePrices() {
    refreshPrices(false);
}

void OwnViewModel::refreshPrices(bool automatic) {
    if (!refreshJob_.isDone()) return;
    uint64_t generation = 0;
    {
        std::lock_guard lock(refreshMutex_);
        generation = refreshGeneration_;
    }
    refreshJob_ =
        scope_.launch([this, automatic, generation] { runRefresh(automatic, generation); });
}

void OwnViewModel::restartRefresh() {
    {
        std::lock_guard lock(refreshMutex_);
        ++refreshGeneration_;
        refresh_.set(RefreshIdle{});
    }
    // Cancelled and forgotten at once, so the next start does not wait for it to wind down.
    refreshJob_.cancel();
    refreshJob_ = {};
}

void OwnViewModel::writeRefresh(uint64_t generation, ValueRefreshState state) {
    std::lock_guard lock(refreshMutex_);
    if (generation != refreshGeneration_) return;
    refresh_.set(std::move(state));
}

std::shared_ptr<const OwnedIndex> OwnViewModel::loadedCollection() const {
    const Collection collection = allItems_.waitFor(
        [](const Collection& c) { return c.index != nullptr || c.failure.has_value(); });
    if (!collection.index) throw std::runtime_error(*collection.failure);
    return collection.index;
}

void OwnViewModel::runRefresh(bool automatic, uint64_t generation) {
    std::optional<domain::ValueRefreshOutcome> outcome;
    std::optional<std::string> error;
    try {
        const auto index = loadedCollection();
        const auto& items = index->items();
        if (automatic && (items.empty() || !refreshOwnedValues_.isDue())) return;
        outcome = refreshOwnedValues_.invoke(items, [&](int32_t done, int32_t total) {
            util::checkCancelled();
            writeRefresh(generation, RefreshRunning{.done = done, .total = total});
        });
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    util::checkCancelled();
    if (isSilent(automatic, outcome)) {
        writeRefresh(generation, RefreshIdle{});
    } else {
        writeRefresh(generation, RefreshDone{.outcome = outcome, .error = error});
    }
}

std::optional<int64_t> OwnViewModel::priceScreenFor(const domain::OwnedItem& item) {
    // One at a time, and an item keeps the scan made for it, so a second tap that came before
    // the first scan was linked does not make another.
    std::lock_guard lock(scanMutex_);
    domain::OwnedItem current = item;
    if (const auto made = scanOfItem_.find(item.id); made != scanOfItem_.end()) {
        current.scannedGameId = made->second;
    }
    try {
        const int64_t scanId = scanForOwnedItem_.invoke(current);
        scanOfItem_[item.id] = scanId;
        return scanId;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

SharedFile OwnViewModel::csvExport() {
    const util::TimeZone zone = timeZone_.current();
    std::string name = domain::OwnCsv::fileName(clock_.now(), zone);
    const std::string text = domain::OwnCsv::write(loadedCollection()->items(), zone);
    return SharedFile(std::move(name), std::string(domain::OwnCsv::MIME_TYPE),
                      std::vector<uint8_t>(text.begin(), text.end()));
}

void OwnViewModel::openPriceScreen(int row) {
    const domain::OwnedItem* item = list_.itemAt(row);
    if (!item) return;
    scope_.launch([this, item = *item] {
        const auto scanId = priceScreenFor(item);
        if (!scanId) return;
        scope_.launch(main_, [this, id = *scanId] { Q_EMIT priceScreenReady(id); });
    });
}

void OwnViewModel::exportCsv() {
    scope_.launch([this] {
        try {
            SharedFile file = csvExport();
            scope_.launch(main_, [this, file = std::move(file)] { Q_EMIT exportReady(file); });
        } catch (const std::exception&) {
            scope_.launch(main_, [this] { exportNotSaved(); });
        }
    });
}

void OwnViewModel::exportNotSaved() {
    showMessage(qt(i18n::Strings::instance().current().own().exportFailed()));
}

void OwnViewModel::showMessage(QString text) {
    message_ = std::move(text);
    Q_EMIT messageChanged();
}

void OwnViewModel::messageShown() {
    if (message_.isEmpty()) return;
    message_.clear();
    Q_EMIT messageChanged();
}

QString OwnViewModel::marketName() const {
    return qt(domain::nameOf(market_));
}

void OwnViewModel::setMarketName(const QString& market) {
    const auto chosen = domain::fromName<domain::Market>(market.toStdString());
    if (chosen == market_) return;
    market_ = chosen;
    list_.setMarket(chosen);
    Q_EMIT consolesChanged();
    Q_EMIT textsChanged();
}

void OwnViewModel::setLanguage(const QString& language) {
    if (language == language_) return;
    language_ = language;
    list_.textsChanged();
    Q_EMIT consolesChanged();
    Q_EMIT textsChanged();
    Q_EMIT summaryChanged();
    Q_EMIT trendChanged();
    Q_EMIT refreshChanged();
}

QString OwnViewModel::query() const {
    return qt(filters_.value().query);
}

QString OwnViewModel::console() const {
    const auto console = filters_.value().console;
    return console ? qt(*console) : QString();
}

QString OwnViewModel::sort() const {
    return qt(nameOf(filters_.value().sort));
}

QString OwnViewModel::sortChip() const {
    return qt(i18n::Strings::instance().current().own().sortChip(label(filters_.value().sort)));
}

QVariantList OwnViewModel::sorts() const {
    QVariantList list;
    for (const OwnSort sort : OWN_SORTS) {
        list.append(QVariantMap{{"name", qt(nameOf(sort))}, {"label", qt(label(sort))}});
    }
    return list;
}

QVariantList OwnViewModel::consoles() const {
    QVariantList list;
    if (consolesShown_.size() < 2) return list;
    for (const auto& console : consolesShown_) {
        list.append(QVariantMap{{"id", qt(console.id)},
                                {"label", qt(shortConsoleName(console.name, market_) + " · "
                                             + std::to_string(console.count))}});
    }
    return list;
}

QString OwnViewModel::worth() const {
    // Items only valued in another currency (after a change of region) are worth no known amount
    // in this one yet: the status line counts them.
    if (summaryShown_.itemCount >= 1 && summaryShown_.unvaluedCount >= summaryShown_.itemCount)
        return qt(NO_AMOUNT);
    return qt(formatPrice(summaryShown_.totalValueCents, summaryShown_.currency));
}

QString OwnViewModel::counts() const {
    const auto& own = i18n::Strings::instance().current().own();
    std::string line = own.gameCount(summaryShown_.itemCount);
    if (summaryShown_.copyCount != summaryShown_.itemCount) {
        line += " · " + own.copyCount(summaryShown_.copyCount);
    }
    return qt(line);
}

QString OwnViewModel::gain() const {
    if (!summaryShown_.gainCents) return {};
    const auto& own = i18n::Strings::instance().current().own();
    const int64_t gain = *summaryShown_.gainCents;
    if (gain >= 0) return qt(own.gainOverPaid(formatPrice(gain, summaryShown_.currency)));
    return qt(own.lossUnderPaid(formatPrice(util::saturatingSub(0, gain), summaryShown_.currency)));
}

QString OwnViewModel::trendLine() const {
    if (!trendShown_) return {};
    const util::LocalDate today = timeZone_.current().localDate(clock_.now());
    return qt(formatValueChange(trendShown_->changeCents, trendShown_->currency, trendShown_->since,
                                today, trendShown_->changeFraction()));
}

QVariantList OwnViewModel::trendValues() const {
    QVariantList values;
    if (!trendShown_) return values;
    for (const int64_t cents : trendShown_->dailyTotalsCents) {
        values.append(QVariant::fromValue<qint64>(cents));
    }
    return values;
}

QString OwnViewModel::trendDescription() const {
    if (!trendShown_) return {};
    const util::LocalDate today = timeZone_.current().localDate(clock_.now());
    return qt(i18n::Strings::instance().current().own().totalValueSince(
        formatRecentDate(trendShown_->since, today)));
}

double OwnViewModel::progress() const {
    return progressFraction(refreshShown_).value_or(-1.0);
}

QString OwnViewModel::status() const {
    const auto line = statusLine(refreshShown_, summaryShown_);
    return line ? qt(*line) : QString();
}

}  // namespace cartavo::presentation
