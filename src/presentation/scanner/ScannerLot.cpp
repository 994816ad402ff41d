#include "presentation/scanner/ScannerLot.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "i18n/Strings.h"
#include "presentation/components/MoneyText.h"
#include "presentation/lot/LotDeal.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Combine.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::presentation {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const i18n::AppStrings& texts() {
    return i18n::Strings::instance().current();
}

}  // namespace

ScannerLot::ScannerLot(const ScannerUseCases& useCases, util::MainDispatcher& main,
                       const util::TimeSource& time, std::function<void()> onPriced,
                       QObject* parent)
    : QObject(parent),
      startActiveLot_(useCases.startActiveLot),
      priceScan_(useCases.priceScan),
      main_(main),
      onPriced_(std::move(onPriced)),
      lotShared_(useCases.observeActiveLot(), time, std::nullopt),
      scanShared_(
          util::combine(
              lastAdded_.flow(), lotShared_.flow(), useCases.awaitingPrice(),
              [](const std::optional<Added>& added, const std::optional<domain::LotSummary>& lot,
                 const std::set<int64_t>& awaiting) { return lastLotScan(added, lot, awaiting); }),
          time, std::nullopt),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

ScannerLot::~ScannerLot() = default;

void ScannerLot::start() {
    lastAdded_.set(std::nullopt);
    startActiveLot_();
}

void ScannerLot::added(const domain::ScannedGame& game) {
    lastAdded_.set(Added{game.id, game.recognizedGame, lotprice::Finding{}});
    scope_.launch([this, game] { price(game); });
}

void ScannerLot::price(const domain::ScannedGame& scan) {
    const auto price = util::recoverFailure(
        [&] { return priceScan_(scan); },
        [](const std::exception& error) -> std::optional<domain::ScanPrice> {
            util::AppLog::log("Scanner",
                              [&] { return std::string("lot scan not priced: ") + error.what(); });
            return std::nullopt;
        });
    LotScanPrice next = lotprice::None{};
    if (price) {
        next = lotprice::Found{price->cents, price->currency};
        scope_.launch(main_, [this] { onPriced_(); });
    }
    lastAdded_.update([&](std::optional<Added> current) {
        if (current && current->id == scan.id) current->price = next;
        return current;
    });
}

std::optional<LotScan> ScannerLot::lastLotScan(const std::optional<Added>& added,
                                               const std::optional<domain::LotSummary>& lot,
                                               const std::set<int64_t>& awaiting) {
    if (!lot || !added) return std::nullopt;
    const auto match =
        std::find_if(lot->games.begin(), lot->games.end(),
                     [&](const domain::ScannedGame& g) { return g.id == added->id; });
    if (match == lot->games.end()) return std::nullopt;
    LotScanPrice price = lotprice::None{};
    if (match->priceSnapshot) {
        price = lotprice::Found{match->priceSnapshot->cents, match->priceSnapshot->currency};
    } else if (awaiting.contains(match->id)) {
        price = lotprice::Waiting{};
    } else if (match->recognizedGame == added->game) {
        price = added->price;
    }
    return LotScan{match->id, match->recognizedGame.title, std::move(price)};
}

void ScannerLot::setMarket(domain::Market market) {
    if (market == market_) return;
    market_ = market;
    Q_EMIT lotChanged();
}

void ScannerLot::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    if (observed) {
        lotWatch_ = lotShared_.flow().subscribe(main_, [this](const auto& lot) {
            lot_ = lot;
            Q_EMIT lotChanged();
        });
        scanWatch_ = scanShared_.flow().subscribe(main_, [this](const auto& scan) {
            scan_ = scan;
            Q_EMIT scanChanged();
        });
    } else {
        lotWatch_.cancel();
        scanWatch_.cancel();
    }
}

QString ScannerLot::barText() const {
    if (!lot_) return {};
    return qt(texts().scan().lotBar(int32_t(lot_->games.size()), lotTotalText(*lot_, texts())));
}

QString ScannerLot::askingText() const {
    if (!lot_ || !lot_->askingCents) return {};
    // No margin from a payout that leaves games out.
    if (lot_->unpricedCount >= 1) {
        return qt(
            texts().scan().lotBarAskingPartial(formatPrice(*lot_->askingCents, lot_->currency),
                                               pricedCount(*lot_), int32_t(lot_->games.size())));
    }
    return qt(texts().scan().lotBarAsking(formatPrice(*lot_->askingCents, lot_->currency),
                                          formatSignedPrice(*lot_->marginCents(), lot_->currency),
                                          domain::chargesSellingFees(market_)));
}

bool ScannerLot::marginNegative() const {
    if (lot_ && lot_->unpricedCount >= 1) return false;  // no margin is shown then
    const auto margin = lot_ ? lot_->marginCents() : std::nullopt;
    return margin && *margin < 0;
}

qint64 ScannerLot::scanId() const {
    return scan_ ? scan_->scannedGameId : 0;
}

QString ScannerLot::scanTitle() const {
    return scan_ ? qt(scan_->title) : QString();
}

QString ScannerLot::scanPriceKind() const {
    if (!scan_) return {};
    static constexpr const char* NAMES[] = {"Finding", "Found", "None", "Waiting"};
    return QString::fromLatin1(NAMES[scan_->price.index()]);
}

QString ScannerLot::scanPriceText() const {
    if (!scan_) return {};
    if (const auto* found = std::get_if<lotprice::Found>(&scan_->price)) {
        return qt(formatPrice(found->cents, found->currency));
    }
    if (std::holds_alternative<lotprice::None>(scan_->price)) {
        return qt(texts().own().notPriced());
    }
    if (std::holds_alternative<lotprice::Waiting>(scan_->price)) {
        return qt(texts().scan().pricePending());
    }
    return {};
}

}  // namespace cartavo::presentation
