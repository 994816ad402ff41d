#include "presentation/collection/OwnViewModel.h"

#include <exception>
#include <utility>

#include "i18n/Strings.h"
#include "presentation/components/DisplayTexts.h"
#include "presentation/components/MoneyText.h"
#include "util/CheckedMath.h"
#include "util/concurrent/Combine.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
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
      scanForOwnedItem_(scanForOwnedItem),
      observeValueTrend_(observeValueTrend),
      observeSummary_(observeSummary),
      clock_(clock),
      main_(main),
      time_(time),
      timeZone_(timeZone),
      collection_(observeOwnedItems),
      summary_(observeSummary_.invoke(), time_, observeSummary_.initial()),
      trend_(observeValueTrend_.invoke(), time_, std::nullopt),
      consoles_(collection_.flow().map([](const OwnCollection::State& collection) {
          return collection.index ? presentation::consoleFilters(collection.index->items())
                                  : std::vector<ConsoleFilter>{};
      }),
                time_, {}),
      shown_(util::combine(collection_.flow(), filters_.flow(),
                           summary_.flow()
                               .map([](const domain::OwnSummary& s) { return s.currency; })
                               .distinctUntilChanged(),
                           [](const OwnCollection::State& collection, const OwnFilters& filters,
                              const std::string& currency) {
                               Shown shown{.index = collection.index, .rows = {}};
                               if (shown.index) shown.rows = shown.index->apply(filters, currency);
                               return shown;
                           }),
             time_, Shown{}),
      list_(this),
      summaryShown_(summary_.value()),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())),
      // The initial summary, replayed at once, starts the automatic refresh.
      valueRefresh_(refreshOwnedValues, collection_, summary_.flow(), main, this),
      csvExport_(collection_, clock, timeZone, main, this) {
    summaryShow_ = summary_.flow().subscribe(main_, [this](const domain::OwnSummary& summary) {
        summaryShown_ = summary;
        Q_EMIT summaryChanged();
    });
    connect(&csvExport_, &OwnCsvExport::exportFailed, this, &OwnViewModel::exportNotSaved);
    filtersShow_ =
        filters_.subscribe(main_, [this](const OwnFilters&) { Q_EMIT filtersChanged(); });
}

OwnViewModel::~OwnViewModel() {
    itemsShow_.cancel();
    consolesShow_.cancel();
    trendShow_.cancel();
    filtersShow_.cancel();
    summaryShow_.cancel();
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

void OwnViewModel::openPriceScreen(int row) {
    const domain::OwnedItem* item = list_.itemAt(row);
    if (!item) return;
    scope_.launch([this, item = *item] {
        const auto scanId = priceScreenFor(item);
        if (!scanId) return;
        scope_.launch(main_, [this, id = *scanId] { Q_EMIT priceScreenReady(id); });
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
    valueRefresh_.textsChanged();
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

QList<Choice> OwnViewModel::sorts() const {
    QList<Choice> list;
    for (const OwnSort sort : OWN_SORTS) {
        list.append(Choice{.key = qt(nameOf(sort)), .label = qt(label(sort))});
    }
    return list;
}

QList<Choice> OwnViewModel::consoles() const {
    QList<Choice> list;
    if (consolesShown_.size() < 2) return list;
    for (const auto& console : consolesShown_) {
        list.append(Choice{.key = qt(console.id),
                           .label = qt(shortConsoleName(console.name, market_) + " · "
                                       + std::to_string(console.count))});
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

}  // namespace cartavo::presentation
