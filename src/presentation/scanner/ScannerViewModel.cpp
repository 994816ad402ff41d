#include "presentation/scanner/ScannerViewModel.h"

#include <exception>
#include <utility>

#include "domain/model/Market.h"
#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"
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
      lot_(
          use_, main, time, [this] { haptics_->send(Haptic::Priced); }, this),
      typedSave_(
          use_.saveManualGame, [this](int64_t id) { return afterSaving(id); }, scope_, main),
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
    lot_.start();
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
    lot_.added(*game);
    return scanner::Idle{};
}

void ScannerViewModel::enterManually(const QString& title, const QString& platform) {
    std::string typedTitle = title.toStdString();
    if (util::isBlank(typedTitle) || typedSave_.busy()) return;
    typedSave_.start(std::move(typedTitle), platform.toStdString(),
                     std::exchange(keptPhoto_, std::nullopt),
                     [this](TypedTitleSave::Outcome outcome) {
                         Q_EMIT busyChanged();
                         finishTypedSave(std::move(outcome));
                     });
    Q_EMIT busyChanged();
}

void ScannerViewModel::finishTypedSave(TypedTitleSave::Outcome outcome) {
    if (outcome.failed) {
        if (!keptPhoto_) keptPhoto_ = std::move(outcome.photo);
        retryTypedAfterError_ = true;
    }
    setState(std::move(outcome.next));
}

void ScannerViewModel::reset() {
    keptPhoto_.reset();
    retryTypedAfterError_ = false;
    if (typedSave_.busy()) {
        typedSave_.forget();
        Q_EMIT busyChanged();
    }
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

void ScannerViewModel::setObserved(bool observed) {
    if (observed == observed_) return;
    observed_ = observed;
    lot_.setObserved(observed);
    if (observed) {
        recentWatch_ = recentShared_.flow().subscribe(main_, [this](const auto& recent) {
            recent_ = recent;
            recentScans_->setScans(recent);
            Q_EMIT recentChanged();
        });
    } else {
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
    const auto chosen = domain::fromName<domain::Market>(market.toStdString());
    recentScans_->setMarket(chosen);
    lot_.setMarket(chosen);
    Q_EMIT marketChanged();
}

ScanCard ScannerViewModel::lastScan() const {
    if (recent_.empty()) return {};
    const domain::ScannedGame& scan = recent_.front().scan;
    return {true, scan.id, qt(scan.recognizedGame.title), qt(scan.recognizedGame.platform),
            qt(scan.imageUri.value_or(""))};
}

}  // namespace cartavo::presentation
