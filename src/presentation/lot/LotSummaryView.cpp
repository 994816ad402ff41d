#include "presentation/lot/LotSummaryView.h"

#include <QQmlEngine>
#include <exception>
#include <string>

#include "i18n/Strings.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/components/MoneyText.h"
#include "presentation/lot/LotDeal.h"
#include "util/AppLog.h"

namespace cartavo::presentation {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariantMap totalsOf(const domain::LotSummary& lot, int32_t waiting, domain::Market market) {
    const i18n::AppStrings& strings = i18n::Strings::instance().current();
    const i18n::OwnStrings& own = strings.own();
    const bool feesApply = domain::chargesSellingFees(market);
    const int32_t priced = pricedCount(lot);
    const auto price = [&](int64_t cents) {
        return qt(formatPrice(cents, lot.currency, strings));
    };
    QVariantMap totals{
        {QStringLiteral("gameCount"), qt(own.gameCount(static_cast<int32_t>(lot.games.size())))},
        {QStringLiteral("total"), qt(lotTotalText(lot, strings))},
        {QStringLiteral("caption"), lot.unpricedCount >= 1 ? qt(own.suggestedTotalPartial(
                                        priced, static_cast<int32_t>(lot.games.size())))
                                                           : qt(own.suggestedTotal())},
        // No payout of nothing: without a priced game the fees line only says there are none.
        {QStringLiteral("feesLine"),
         !feesApply ? qt(own.noSellingFees())
         : priced == 0 && !lot.games.empty()
             ? QString()
             : qt(own.payoutAfterFees(formatPrice(lot.payoutCents, lot.currency, strings)))},
        {QStringLiteral("hasAsking"), lot.askingCents.has_value()},
        {QStringLiteral("askingCents"),
         lot.askingCents ? QVariant(static_cast<qint64>(*lot.askingCents)) : QVariant()},
        {QStringLiteral("asking"), lot.askingCents ? price(*lot.askingCents) : QString()},
        {QStringLiteral("currency"), qt(lot.currency)},
        {QStringLiteral("currencySymbol"), qt(currencySymbol(lot.currency))},
        {QStringLiteral("pending"), waiting >= 1 ? qt(own.pricesPending(waiting)) : QString()},
    };
    // A game waiting for a price is counted as pending, not as unpriced.
    const int32_t unpriced = lot.unpricedCount - waiting;
    totals.insert(QStringLiteral("unpriced"),
                  unpriced >= 1 ? qt(own.unpricedCount(unpriced)) : QString());
    const std::optional<LotDeal> deal = lotDeal(lot, feesApply);
    totals.insert(QStringLiteral("deal"),
                  deal ? qt(lotDealText(*deal, lot.currency, strings)) : QString());
    totals.insert(QStringLiteral("dealNegative"), deal && deal->kind == LotDeal::Kind::LESS);
    return totals;
}

QVariantMap toOwnOf(const domain::LotSummary& lot, const domain::LotToOwn& toOwn) {
    const i18n::OwnStrings& own = i18n::Strings::instance().current().own();
    const auto toAdd = static_cast<int32_t>(toOwn.toAdd.size());
    QStringList paragraphs;
    for (const std::string& paragraph : addLotParagraphs(lot, toOwn, own)) {
        paragraphs.append(qt(paragraph));
    }
    return {
        {QStringLiteral("known"), true},
        {QStringLiteral("toAdd"), toAdd},
        {QStringLiteral("allInOwn"), toAdd == 0 && toOwn.alreadyOwned > 0},
        {QStringLiteral("addLabel"), qt(own.addLotToOwn(toAdd))},
        {QStringLiteral("title"), qt(own.addLotTitle(toAdd))},
        {QStringLiteral("paragraphs"), paragraphs},
    };
}

}  // namespace

LotSummaryView::LotSummaryView(QObject* parent) : QObject(parent), games_(this) {
    refresh();
}

LotSummaryView::~LotSummaryView() {
    for (QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
}

void LotSummaryView::componentComplete() {
    if (viewModel_ || owned_) return;
    QQmlEngine* engine = qmlEngine(this);
    if (engine == nullptr) return;
    try {
        owned_ = ScreenRegistry::of(*engine).make<LotSummaryViewModel>();
    } catch (const std::exception& error) {
        util::AppLog::log("LotSummary", [&] {
            return std::string("No view model for the lot: ") + error.what();
        });
        return;
    }
    follow(owned_.get());
}

void LotSummaryView::setViewModel(LotSummaryViewModel* viewModel) {
    if (viewModel == viewModel_) return;
    owned_.reset();
    follow(viewModel);
}

void LotSummaryView::follow(LotSummaryViewModel* viewModel) {
    for (QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    viewModel_ = viewModel;
    if (viewModel != nullptr) {
        QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
        connections_[0] =
            connect(viewModel, &LotSummaryViewModel::lotChanged, this, &LotSummaryView::refresh);
        connections_[1] = connect(viewModel, &LotSummaryViewModel::awaitingPriceChanged, this,
                                  &LotSummaryView::refresh);
        connections_[2] =
            connect(viewModel, &LotSummaryViewModel::toOwnChanged, this, &LotSummaryView::refresh);
        connections_[3] = connect(viewModel, &LotSummaryViewModel::addingChanged, this,
                                  &LotSummaryView::addingChanged);
        connections_[4] = connect(viewModel, &LotSummaryViewModel::addResultChanged, this,
                                  &LotSummaryView::takeOutcome);
        // A view model that goes leaves the page without a lot.
        connections_[5] = connect(viewModel, &QObject::destroyed, this, [this] {
            viewModel_ = nullptr;
            refresh();
            Q_EMIT viewModelChanged();
            Q_EMIT addingChanged();
        });
        viewModel->setObserved(observed_);
    }
    Q_EMIT viewModelChanged();
    refresh();
    Q_EMIT addingChanged();
    takeOutcome();
}

void LotSummaryView::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    if (LotSummaryViewModel* const vm = viewModel_.data(); vm != nullptr) vm->setObserved(observed);
    Q_EMIT observedChanged();
}

QString LotSummaryView::marketName() const {
    return qt(domain::nameOf(market_));
}

void LotSummaryView::setMarketName(const QString& market) {
    const domain::Market next =
        domain::fromName<domain::Market>(std::string_view(market.toStdString()));
    if (next == market_) return;
    market_ = next;
    Q_EMIT textsChanged();
    refresh();
}

void LotSummaryView::setLanguage(const QString& language) {
    if (language == language_) return;
    language_ = language;
    Q_EMIT textsChanged();
    refresh();
}

bool LotSummaryView::hasLot() const {
    const LotSummaryViewModel* const vm = viewModel_.data();
    return vm != nullptr && vm->lot().has_value();
}

bool LotSummaryView::adding() const {
    const LotSummaryViewModel* const vm = viewModel_.data();
    return vm != nullptr && vm->adding();
}

void LotSummaryView::refresh() {
    const LotSummaryViewModel* const vm = viewModel_.data();
    if (vm == nullptr || !vm->lot()) {
        totals_.clear();
        toOwn_ = {{QStringLiteral("known"), false}};
        games_.show({}, {}, market_);
        Q_EMIT lotChanged();
        Q_EMIT toOwnChanged();
        return;
    }
    const domain::LotSummary& lot = vm->lot().value();
    const std::set<int64_t> waiting = waitingForPrice(lot, vm->awaitingPrice());
    totals_ = totalsOf(lot, static_cast<int32_t>(waiting.size()), market_);
    const std::optional<domain::LotToOwn>& toOwn = vm->toOwn();
    toOwn_ = toOwn ? toOwnOf(lot, toOwn.value()) : QVariantMap{{QStringLiteral("known"), false}};
    games_.show(lot.games, waiting, market_);
    Q_EMIT lotChanged();
    Q_EMIT toOwnChanged();
}

QString LotSummaryView::editableAsking() const {
    const LotSummaryViewModel* const vm = viewModel_.data();
    if (vm == nullptr || !vm->lot()) return {};
    const std::optional<int64_t> asking = vm->lot().value().askingCents;
    return asking ? qt(editablePrice(asking.value())) : QString();
}

QVariant LotSummaryView::parseAsking(const QString& text) const {
    const std::optional<int64_t> cents = parsePriceCents(text.toStdString());
    return cents ? QVariant(static_cast<qint64>(*cents)) : QVariant();
}

void LotSummaryView::setAskingPrice(const QVariant& cents) {
    LotSummaryViewModel* const vm = viewModel_.data();
    if (vm == nullptr) return;
    if (!cents.isValid() || cents.isNull()) {
        vm->setAskingPrice(std::nullopt);
        return;
    }
    bool ok = false;
    const qint64 value = cents.toLongLong(&ok);
    if (ok && value >= 0) vm->setAskingPrice(value);
}

void LotSummaryView::addToOwn() {
    if (LotSummaryViewModel* const vm = viewModel_.data(); vm != nullptr) vm->addToOwn();
}

void LotSummaryView::endLot() {
    if (LotSummaryViewModel* const vm = viewModel_.data(); vm != nullptr) vm->endLot();
}

// The view model forgets each outcome before it is shown, so it is shown once.
void LotSummaryView::takeOutcome() {
    LotSummaryViewModel* const vm = viewModel_.data();
    if (vm == nullptr || !vm->addResult()) return;
    const AddLotResult result = vm->addResult().value();
    vm->addResultShown();
    const i18n::OwnStrings& own = i18n::Strings::instance().current().own();
    const auto* added = std::get_if<LotAdded>(&result);
    waitingMessages_.push_back(added != nullptr ? qt(own.addedLotToOwn(added->count))
                                                : qt(own.addLotFailed()));
    if (message_.isEmpty()) messageShown();
}

void LotSummaryView::messageShown() {
    message_ = waitingMessages_.empty() ? QString() : waitingMessages_.front();
    if (!waitingMessages_.empty()) waitingMessages_.pop_front();
    Q_EMIT messageChanged();
}

}  // namespace cartavo::presentation
