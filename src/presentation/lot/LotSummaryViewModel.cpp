/*
 * Keeps the lot page's state in step with three streams (the lot, the scans awaiting a price, what
 * adding would do) and runs the page's actions. While observed, a changed delivery is stored in
 * its Now field and passed through showTexts, which rebuilds texts and rows. Actions call the use
 * cases and leave those fields alone. An add works on scope_, then returns to the main dispatcher,
 * where finishAdd queues its outcome until the page dismisses it.
 */
#include "presentation/lot/LotSummaryViewModel.h"

#include <exception>
#include <string>

#include "i18n/Strings.h"
#include "presentation/components/MoneyText.h"
#include "presentation/lot/LotDeal.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

// Declaration order matters to these initializers: useCases_ must come before the streams, and
// lot_ before toOwn_, whose stream is built on lot_.flow().
LotSummaryViewModel::LotSummaryViewModel(UseCases useCases, util::MainDispatcher& main,
                                         const util::TimeSource& time, QObject* parent)
    : QObject(parent),
      useCases_(std::move(useCases)),
      main_(main),
      lot_(useCases_.observeActiveLot.invoke(), time, std::nullopt),
      awaiting_(useCases_.awaitingPrice.observe(), time, std::set<int64_t>{}),
      toOwn_(useCases_.addLotToOwn.observe(lot_.flow()), time, std::nullopt) {}

LotSummaryViewModel::~LotSummaryViewModel() {
    // The callbacks capture this, so they are cancelled before the members they use go away.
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
    // Set before the launch, so a second call in the meantime returns at the check above.
    adding_ = true;
    Q_EMIT addingChanged();
    // The lot is copied into the task, so a delivery during the add does not change what is added.
    scope_.launch([this, lot = *lot] {
        AddLotResult result = LotAddFailed{};
        try {
            result = LotAdded{useCases_.addLotToOwn.invoke(lot)};
        } catch (const std::exception& error) {
            util::AppLog::log("LotSummary", [&] {
                return std::string("Adding the lot to Own failed: ") + error.what();
            });
        }
        // outcomes_ and adding_ belong to the UI thread, so the result is handed over there.
        scope_.launch(main_, [this, result] { finishAdd(result); });
    });
}

void LotSummaryViewModel::finishAdd(AddLotResult result) {
    outcomes_.push_back(result);
    // One arriving while another shows waits its turn.
    if (outcomes_.size() == 1) Q_EMIT addResultChanged();
    // Cleared after the outcome is queued, so a listener to addingChanged already finds it.
    adding_ = false;
    Q_EMIT addingChanged();
}

std::optional<AddLotResult> LotSummaryViewModel::addResult() const {
    if (outcomes_.empty()) return std::nullopt;
    return outcomes_.front();
}

QString LotSummaryViewModel::message() const {
    if (outcomes_.empty()) return {};
    const i18n::OwnStrings& own = i18n::Strings::instance().current().own();
    const auto* added = std::get_if<LotAdded>(&outcomes_.front());
    return QString::fromStdString(added != nullptr ? own.addedLotToOwn(added->count)
                                                   : std::string(own.addLotFailed()));
}

void LotSummaryViewModel::messageShown() {
    if (outcomes_.empty()) return;
    outcomes_.pop_front();
    // Signalled whether another outcome moves up or the queue is now empty, since message() reads
    // the new front either way.
    Q_EMIT addResultChanged();
}

void LotSummaryViewModel::saveAsking(const QVariant& cents) {
    if (!cents.isValid() || cents.isNull()) {
        setAskingPrice(std::nullopt);
        return;
    }
    bool ok = false;
    const qint64 value = cents.toLongLong(&ok);
    // Text that is no number leaves ok false, and -1 fails the range check; 0 is stored as a
    // price, distinct from none.
    if (ok && value >= 0) setAskingPrice(std::optional<int64_t>(value));
}

QString LotSummaryViewModel::editableAsking() const {
    if (!lotNow_ || !lotNow_->askingCents) return {};
    return QString::fromStdString(editablePrice(*lotNow_->askingCents));
}

QVariant LotSummaryViewModel::parseAsking(const QString& text) const {
    const std::optional<int64_t> cents = parsePriceCents(text.toStdString());
    return cents ? QVariant(static_cast<qint64>(*cents)) : QVariant();
}

QString LotSummaryViewModel::marketName() const {
    const std::string_view name = domain::nameOf(market_);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void LotSummaryViewModel::setMarketName(const QString& market) {
    // The temporary string lives until the end of the full expression, so the view stays valid
    // during fromName.
    const domain::Market next =
        domain::fromName<domain::Market>(std::string_view(market.toStdString()));
    if (next == market_) return;
    market_ = next;
    Q_EMIT textsChanged();
    showTexts();
}

// The code is only compared and stored; the wording comes from the active strings, which must
// already have switched when this is called.
void LotSummaryViewModel::setLanguage(const QString& language) {
    if (language == language_) return;
    language_ = language;
    Q_EMIT textsChanged();
    showTexts();
    // message() is worded on reading, so an outcome still showing needs a signal to appear in the
    // new language.
    if (!outcomes_.empty()) Q_EMIT addResultChanged();
}

void LotSummaryViewModel::showTexts() {
    LotTotalsTexts totals;
    LotAddTexts addition;
    if (lotNow_) {
        const std::set<int64_t> waiting = waitingForPrice(*lotNow_, awaitingNow_);
        totals = lotTotalsTexts(*lotNow_, static_cast<int32_t>(waiting.size()), market_);
        // Until toOwnNow_ arrives, the addition keeps its default, with known false.
        if (toOwnNow_) addition = lotAddTexts(*lotNow_, *toOwnNow_);
        games_.show(lotNow_->games, waiting, market_);
    } else {
        games_.show({}, {}, market_);
    }
    if (totals != totals_) {
        totals_ = std::move(totals);
        Q_EMIT totalsChanged();
    }
    if (addition != addition_) {
        addition_ = std::move(addition);
        Q_EMIT additionChanged();
    }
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
                // Texts come first, so whoever reacts to lotChanged reads totals and rows of the
                // new lot.
                showTexts();
                Q_EMIT lotChanged();
            });
        awaitingWatch_ = awaiting_.flow().subscribe(main_, [this](const std::set<int64_t>& ids) {
            if (ids == awaitingNow_) return;
            awaitingNow_ = ids;
            showTexts();
            Q_EMIT awaitingPriceChanged();
        });
        toOwnWatch_ =
            toOwn_.flow().subscribe(main_, [this](const std::optional<domain::LotToOwn>& t) {
                if (t == toOwnNow_) return;
                toOwnNow_ = t;
                showTexts();
                Q_EMIT toOwnChanged();
            });
    } else {
        // The last delivered values and texts stay; after a new subscription, a delivery equal to
        // them is dropped.
        lotWatch_.cancel();
        awaitingWatch_.cancel();
        toOwnWatch_.cancel();
    }
    Q_EMIT observedChanged();
}

}  // namespace cartavo::presentation
