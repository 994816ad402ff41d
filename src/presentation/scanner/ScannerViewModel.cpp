#include "presentation/scanner/ScannerViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "domain/model/Market.h"
#include "i18n/Strings.h"
#include "presentation/components/MoneyText.h"
#include "presentation/lot/LotDeal.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Combine.h"
#include "util/concurrent/Dispatchers.h"
#include "util/text/Unicode.h"
#include "util/time/TimeZone.h"

namespace cartavo::presentation {

namespace {

constexpr std::string_view TAG = "Scanner";

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const i18n::AppStrings& texts() {
    return i18n::Strings::instance().current();
}

std::string stringOf(std::string_view text) {
    return std::string(text);
}

// Storage and service failures carry their library's words: the user gets the app's own text,
// the debug log the detail.
void logFailure(std::string_view what, const std::exception& error) {
    util::AppLog::log(TAG, [&] { return std::string(what) + ": " + error.what(); });
}

}  // namespace

ScannerViewModel::ScannerViewModel(ScannerUseCases useCases, util::MainDispatcher& main,
                                   const util::TimeSource& time, QObject* parent)
    : QObject(parent),
      use_(std::move(useCases)),
      main_(main),
      haptics_(new HapticEvents(this)),
      suggestionSource_(new SuggestionSource(
          [this](const std::string& title) { return suggestions(title); }, this)),
      recentScans_(new RecentScansModel(time, util::SystemTimeZoneProvider::instance(), this)),
      market_(qt(domain::nameOf(domain::DEFAULT<domain::Market>))),
      lotShared_(use_.observeActiveLot(), time, std::nullopt),
      lotScanShared_(
          util::combine(
              lastAdded_.flow(), lotShared_.flow(), use_.awaitingPrice(),
              [](const std::optional<Added>& added, const std::optional<domain::LotSummary>& lot,
                 const std::set<int64_t>& awaiting) { return lastLotScan(added, lot, awaiting); }),
          time, std::nullopt),
      recentShared_(use_.observeRecentScans().map([](std::vector<domain::RecentScan> scans) {
          if (scans.size() > RECENT_LIMIT) scans.resize(RECENT_LIMIT);
          return scans;
      }),
                    time, {}),
      scope_(util::TaskScope::supervisor(util::Dispatchers::io())) {}

ScannerViewModel::~ScannerViewModel() {
    // What the tasks use stays until the scope has ended them; the kept photo goes now.
    keptPhoto_.reset();
}

void ScannerViewModel::onMain(std::function<void()> work) {
    scope_.launch(main_, std::move(work));
}

void ScannerViewModel::setState(ScannerUiState next) {
    state_ = std::move(next);
    ++serial_;
    Q_EMIT uiStateChanged();
}

void ScannerViewModel::startLot() {
    lastAdded_.set(std::nullopt);
    use_.startActiveLot();
}

void ScannerViewModel::markCapturing() {
    setState(scanner::Capturing{});
}

void ScannerViewModel::onPhotoLoading() {
    setState(scanner::Identifying{});
}

void ScannerViewModel::onPhotoUnreadable() {
    setState(scanner::Error{stringOf(texts().scan().photoUnreadable())});
}

void ScannerViewModel::onPhotoNotDecodable() {
    setState(scanner::Error{stringOf(texts().scan().photoNotDecodable())});
}

void ScannerViewModel::onPhotoTooLarge(int megabytes) {
    setState(scanner::Error{texts().scan().photoTooLarge(megabytes)});
}

void ScannerViewModel::onImageCaptured(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        onImageCaptured(std::nullopt);
        return;
    }
    onImageCaptured(PhotoBytes(bytes.begin(), bytes.end()));
}

void ScannerViewModel::onImageCaptured(std::optional<PhotoBytes> bytes) {
    if (!bytes || bytes->empty()) {
        setState(scanner::Error{stringOf(texts().scan().cameraReturnedNoImage())});
        return;
    }
    keptPhoto_.reset();
    setState(scanner::Identifying{});
    scope_.launch([this, photo = std::move(*bytes)] {
        domain::RecognizeAndSaveOutcome outcome;
        try {
            outcome = use_.recognizeAndSaveGame(photo);
        } catch (const std::exception& error) {
            logFailure("scan failed", error);
            onMain([this, message = stringOf(texts().scan().scanFailed())] {
                haptics_->send(Haptic::NotRecognised);
                setState(scanner::Error{message});
            });
            return;
        }
        const bool saved = std::holds_alternative<domain::Saved>(outcome);
        onMain(
            [this, saved] { haptics_->send(saved ? Haptic::Recognised : Haptic::NotRecognised); });
        if (const auto* s = std::get_if<domain::Saved>(&outcome)) {
            onMain([this, next = afterSaving(s->scannedGameId)] { setState(next); });
        } else {
            // Nothing identified, whether no game was seen or the identification failed: the
            // photo is kept for typing the title in, after the failure's message. A photo the
            // normaliser refuses is no photo to store: the game is then saved without one.
            std::optional<PhotoBytes> kept = util::recoverFailure(
                [&]() -> std::optional<PhotoBytes> { return use_.normalizePhoto(photo); },
                [&](const std::exception& error) -> std::optional<PhotoBytes> {
                    logFailure("photo not kept", error);
                    return std::nullopt;
                });
            const auto* failed = std::get_if<domain::Failed>(&outcome);
            onMain([this, kept = std::move(kept),
                    message = failed ? std::optional(failed->message) : std::nullopt]() mutable {
                keptPhoto_ = std::move(kept);
                if (!message) {
                    setState(scanner::NotFound{});
                    return;
                }
                retryTypedAfterError_ = true;
                setState(scanner::Error{*message});
            });
        }
    });
}

ScannerUiState ScannerViewModel::afterSaving(int64_t id) {
    const auto game = util::recoverFailure(
        [&]() -> std::optional<domain::ScannedGame> {
            if (!use_.isLotRunning()) return std::nullopt;
            return use_.getScannedGame(id);
        },
        [](const std::exception& error) -> std::optional<domain::ScannedGame> {
            logFailure("lot check failed", error);
            return std::nullopt;
        });
    if (!game || game->recognizedGame.confidence < domain::RecognizedGame::LOW_CONFIDENCE) {
        return scanner::Saved{id};
    }
    lastAdded_.set(Added{id, game->recognizedGame, lotprice::Finding{}});
    scope_.launch([this, scan = *game] { priceLotScan(scan); });
    return scanner::Idle{};
}

void ScannerViewModel::priceLotScan(const domain::ScannedGame& scan) {
    const auto price =
        util::recoverFailure([&] { return use_.priceScan(scan); },
                             [](const std::exception& error) -> std::optional<domain::ScanPrice> {
                                 logFailure("lot scan not priced", error);
                                 return std::nullopt;
                             });
    LotScanPrice next = lotprice::None{};
    if (price) {
        next = lotprice::Found{price->cents, price->currency};
        onMain([this] { haptics_->send(Haptic::Priced); });
    }
    lastAdded_.update([&](std::optional<Added> current) {
        if (current && current->id == scan.id) current->price = next;
        return current;
    });
}

void ScannerViewModel::enterManually(const QString& title, const QString& platform) {
    const std::string typedTitle = title.toStdString();
    if (util::isBlank(typedTitle) || saving_) return;
    saving_ = true;
    Q_EMIT busyChanged();
    auto photo = std::exchange(keptPhoto_, std::nullopt);
    scope_.launch([this, epoch = epoch_, typedTitle, typedPlatform = platform.toStdString(),
                   photo = std::move(photo)]() mutable {
        int64_t id = 0;
        try {
            id = use_.saveManualGame(typedTitle, typedPlatform, photo);
        } catch (const std::exception& error) {
            logFailure("typed game not saved", error);
            onMain([this, epoch, message = stringOf(texts().scan().couldNotSaveGame()),
                    photo = std::move(photo)]() mutable {
                finishTypedSave(epoch, scanner::Error{message}, true, std::move(photo));
            });
            return;
        }
        onMain([this, epoch, next = afterSaving(id)] {
            finishTypedSave(epoch, next, false, std::nullopt);
        });
    });
}

void ScannerViewModel::finishTypedSave(uint64_t epoch, ScannerUiState next, bool failed,
                                       std::optional<PhotoBytes> photo) {
    saving_ = false;
    Q_EMIT busyChanged();
    if (epoch != epoch_) return;  // the user left "no game identified" meanwhile
    if (failed) {
        if (!keptPhoto_) keptPhoto_ = std::move(photo);
        retryTypedAfterError_ = true;
    }
    setState(std::move(next));
}

void ScannerViewModel::reset() {
    keptPhoto_.reset();
    retryTypedAfterError_ = false;
    ++epoch_;
    setState(scanner::Idle{});
}

void ScannerViewModel::handled() {
    if (std::holds_alternative<scanner::Error>(state_)
        && std::exchange(retryTypedAfterError_, false)) {
        setState(scanner::NotFound{});
        return;
    }
    reset();
}

std::vector<domain::LookupResult> ScannerViewModel::suggestions(const std::string& title) const {
    return util::orFallback([&] { return use_.lookUpGames(title, std::nullopt, 5); },
                            std::vector<domain::LookupResult>{});
}

std::optional<LotScan> ScannerViewModel::lastLotScan(const std::optional<Added>& added,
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

void ScannerViewModel::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    if (observed) {
        lotWatch_ = lotShared_.flow().subscribe(main_, [this](const auto& lot) {
            lot_ = lot;
            Q_EMIT lotChanged();
        });
        lotScanWatch_ = lotScanShared_.flow().subscribe(main_, [this](const auto& scan) {
            lotScan_ = scan;
            Q_EMIT lotScanChanged();
        });
        recentWatch_ = recentShared_.flow().subscribe(main_, [this](const auto& recent) {
            recent_ = recent;
            recentScans_->setScans(recent);
            Q_EMIT recentChanged();
        });
    } else {
        lotWatch_.cancel();
        lotScanWatch_.cancel();
        recentWatch_.cancel();
    }
    Q_EMIT observedChanged();
}

QString ScannerViewModel::stateName() const {
    return QString::fromLatin1(kindOf(state_));
}

QString ScannerViewModel::statusText() const {
    const auto text = scanStatusText(state_, texts().scan());
    return text ? qt(*text) : QString();
}

QString ScannerViewModel::errorMessage() const {
    const auto* error = std::get_if<scanner::Error>(&state_);
    return error ? qt(error->message) : QString();
}

qint64 ScannerViewModel::savedScanId() const {
    const auto* saved = std::get_if<scanner::Saved>(&state_);
    return saved ? saved->scannedGameId : 0;
}

void ScannerViewModel::setMarket(const QString& market) {
    if (market == market_) return;
    market_ = market;
    recentScans_->setMarket(domain::fromName<domain::Market>(market.toStdString()));
    Q_EMIT lotChanged();
}

QString ScannerViewModel::lotBarText() const {
    if (!lot_) return {};
    return qt(texts().scan().lotBar(int32_t(lot_->games.size()), lotTotalText(*lot_, texts())));
}

QString ScannerViewModel::lotAskingText() const {
    if (!lot_ || !lot_->askingCents) return {};
    // No margin from a payout that leaves games out.
    if (lot_->unpricedCount >= 1) {
        return qt(
            texts().scan().lotBarAskingPartial(formatPrice(*lot_->askingCents, lot_->currency),
                                               pricedCount(*lot_), int32_t(lot_->games.size())));
    }
    const auto market = domain::fromName<domain::Market>(market_.toStdString());
    return qt(texts().scan().lotBarAsking(formatPrice(*lot_->askingCents, lot_->currency),
                                          formatSignedPrice(*lot_->marginCents(), lot_->currency),
                                          domain::chargesSellingFees(market)));
}

bool ScannerViewModel::lotMarginNegative() const {
    if (lot_ && lot_->unpricedCount >= 1) return false;  // no margin is shown then
    const auto margin = lot_ ? lot_->marginCents() : std::nullopt;
    return margin && *margin < 0;
}

qint64 ScannerViewModel::lotScanId() const {
    return lotScan_ ? lotScan_->scannedGameId : 0;
}

QString ScannerViewModel::lotScanTitle() const {
    return lotScan_ ? qt(lotScan_->title) : QString();
}

QString ScannerViewModel::lotScanPriceKind() const {
    if (!lotScan_) return {};
    static constexpr const char* NAMES[] = {"Finding", "Found", "None", "Waiting"};
    return QString::fromLatin1(NAMES[lotScan_->price.index()]);
}

QString ScannerViewModel::lotScanPriceText() const {
    if (!lotScan_) return {};
    if (const auto* found = std::get_if<lotprice::Found>(&lotScan_->price)) {
        return qt(formatPrice(found->cents, found->currency));
    }
    if (std::holds_alternative<lotprice::None>(lotScan_->price)) {
        return qt(texts().own().notPriced());
    }
    if (std::holds_alternative<lotprice::Waiting>(lotScan_->price)) {
        return qt(texts().scan().pricePending());
    }
    return {};
}

QVariantList ScannerViewModel::recentForQml() const {
    QVariantList rows;
    for (const auto& r : recent_) {
        rows.append(QVariantMap{
            {"scanId", QVariant::fromValue<qint64>(r.scan.id)},
            {"title", qt(r.scan.recognizedGame.title)},
            {"platform", qt(r.scan.recognizedGame.platform)},
            {"imageUri", qt(r.scan.imageUri.value_or(""))},
        });
    }
    return rows;
}

}  // namespace cartavo::presentation
