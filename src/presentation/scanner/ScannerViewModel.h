#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "domain/model/LotSummary.h"
#include "domain/model/RecognizedGame.h"
#include "domain/usecase/RecentScan.h"
#include "presentation/components/HapticsEffect.h"
#include "presentation/components/SuggestionSource.h"
#include "presentation/recent/RecentScansModel.h"
#include "presentation/scanner/ScannerUiState.h"
#include "presentation/scanner/ScannerUseCases.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// The scanner's state machine: takes one photo at a time, has it identified and stored, and
/// decides what comes next (the price page, the viewfinder again while a lot runs, typing the
/// title in, or an error); also starts lots, stores typed titles and shows the running lot, its
/// last game and the ten newest scans.
///
/// Threads: every member is called on the GUI thread (the main dispatcher's), and every signal
/// comes there. The use cases run in the view model's own supervisor scope on the I/O pool; their
/// results come back to the GUI thread as tasks of that scope, so none reaches a view model that
/// is gone. Tasks are not serialised: two photos in flight each set the state when they end (the
/// last wins); only a typed title waits for its save to end before another is taken.
/// Failures become states with the app's own texts (the detail goes to the debug log, tag
/// "Scanner"); cancellation (the view model going) changes nothing.
class ScannerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    /// "Idle", "Capturing", "Identifying", "Saved", "NotFound" or "Error".
    Q_PROPERTY(QString state READ stateName NOTIFY uiStateChanged)
    /// Moves on at every change of state, so that the same outcome twice is acted on twice.
    Q_PROPERTY(int stateSerial READ stateSerial NOTIFY uiStateChanged)
    /// The progress text while capturing, identifying or opening the details; empty otherwise.
    Q_PROPERTY(QString statusText READ statusText NOTIFY uiStateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY uiStateChanged)
    Q_PROPERTY(qint64 savedScanId READ savedScanId NOTIFY uiStateChanged)
    /// A typed title is being stored: the ways out of "no game identified" wait for it.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// The market's name, for whether the lot's margin is after fees (LocalMarket.market).
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY lotChanged)
    Q_PROPERTY(bool lotRunning READ lotRunning NOTIFY lotChanged)
    /// The lot's count and total (a dash while no game has a price).
    Q_PROPERTY(QString lotBarText READ lotBarText NOTIFY lotChanged)
    /// Empty while the lot has no asking price; while some games lack a price, how many are
    /// priced instead of the margin.
    Q_PROPERTY(QString lotAskingText READ lotAskingText NOTIFY lotChanged)
    Q_PROPERTY(bool lotMarginNegative READ lotMarginNegative NOTIFY lotChanged)
    Q_PROPERTY(bool hasLotScan READ hasLotScan NOTIFY lotScanChanged)
    Q_PROPERTY(qint64 lotScanId READ lotScanId NOTIFY lotScanChanged)
    Q_PROPERTY(QString lotScanTitle READ lotScanTitle NOTIFY lotScanChanged)
    /// "Finding", "Found", "None" or "Waiting".
    Q_PROPERTY(QString lotScanPriceKind READ lotScanPriceKind NOTIFY lotScanChanged)
    /// The price as a money text when found, "not priced", "Price pending"; empty while finding.
    Q_PROPERTY(QString lotScanPriceText READ lotScanPriceText NOTIFY lotScanChanged)
    /// The ten newest scans: maps of scanId, title, platform and imageUri.
    Q_PROPERTY(QVariantList recent READ recentForQml NOTIFY recentChanged)
    /// The same scans as rows with their texts for the market, for the recent-scans strip.
    Q_PROPERTY(cartavo::presentation::RecentScansModel* recentScans READ recentScans CONSTANT)
    /// While true the lot, its last game and the recent scans follow the store (a screen
    /// shows them); they keep their last values otherwise.
    Q_PROPERTY(bool observed READ observed WRITE setObserved NOTIFY observedChanged)
    Q_PROPERTY(cartavo::presentation::HapticEvents* haptics READ haptics CONSTANT)
    Q_PROPERTY(
        cartavo::presentation::SuggestionSource* gameSuggestions READ gameSuggestions CONSTANT)

public:
    /// `main` and `time` must outlive the view model.
    ScannerViewModel(ScannerUseCases useCases, util::MainDispatcher& main,
                     const util::TimeSource& time, QObject* parent = nullptr);
    ~ScannerViewModel() override;

    Q_INVOKABLE void startLot();
    Q_INVOKABLE void markCapturing();
    Q_INVOKABLE void onPhotoLoading();
    Q_INVOKABLE void onPhotoUnreadable();
    /// The library's photo was refused: no image the app decodes, or larger than it reads.
    Q_INVOKABLE void onPhotoNotDecodable();
    Q_INVOKABLE void onPhotoTooLarge(int megabytes);
    /// The camera's or the library's photo; an empty one counts as none.
    Q_INVOKABLE void onImageCaptured(const QByteArray& bytes);
    void onImageCaptured(std::optional<PhotoBytes> bytes);
    /// Stores a typed game with the photo kept from "no game identified"; a blank title, or one
    /// given while an earlier one is being stored, is ignored.
    Q_INVOKABLE void enterManually(const QString& title, const QString& platform);
    /// Back to the viewfinder; the kept photo is dropped, and a typed title still being stored
    /// no longer opens its price page.
    Q_INVOKABLE void reset();
    /// The screen has acted on Saved or shown Error: a failed save of a typed title returns to
    /// "no game identified" with its photo, so the user can try again; anything else resets.
    Q_INVOKABLE void handled();

    /// The title's catalog matches, at most five in any console; none when the look-up fails.
    /// Blocking: call it on a worker thread.
    [[nodiscard]] std::vector<domain::LookupResult> suggestions(const std::string& title) const;

    [[nodiscard]] const ScannerUiState& uiState() const noexcept { return state_; }
    [[nodiscard]] const std::optional<domain::LotSummary>& lot() const noexcept { return lot_; }
    [[nodiscard]] const std::optional<LotScan>& lotScan() const noexcept { return lotScan_; }
    [[nodiscard]] const std::vector<domain::RecentScan>& recent() const noexcept { return recent_; }
    /// Whether a photo is kept for a typed title (for tests and the screen).
    [[nodiscard]] bool hasKeptPhoto() const noexcept { return keptPhoto_.has_value(); }

    [[nodiscard]] QString stateName() const;
    [[nodiscard]] int stateSerial() const noexcept { return serial_; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] qint64 savedScanId() const;
    [[nodiscard]] bool busy() const noexcept { return saving_; }
    [[nodiscard]] const QString& market() const noexcept { return market_; }
    void setMarket(const QString& market);
    [[nodiscard]] bool lotRunning() const noexcept { return lot_.has_value(); }
    [[nodiscard]] QString lotBarText() const;
    [[nodiscard]] QString lotAskingText() const;
    [[nodiscard]] bool lotMarginNegative() const;
    [[nodiscard]] bool hasLotScan() const noexcept { return lotScan_.has_value(); }
    [[nodiscard]] qint64 lotScanId() const;
    [[nodiscard]] QString lotScanTitle() const;
    [[nodiscard]] QString lotScanPriceKind() const;
    [[nodiscard]] QString lotScanPriceText() const;
    [[nodiscard]] QVariantList recentForQml() const;
    [[nodiscard]] RecentScansModel* recentScans() noexcept { return recentScans_; }
    [[nodiscard]] bool observed() const noexcept { return observed_; }
    void setObserved(bool observed);
    [[nodiscard]] HapticEvents* haptics() noexcept { return haptics_; }
    [[nodiscard]] SuggestionSource* gameSuggestions() noexcept { return suggestionSource_; }

    /// How many recent scans are shown.
    static constexpr std::size_t RECENT_LIMIT = 10;

Q_SIGNALS:
    void uiStateChanged();
    void busyChanged();
    void lotChanged();
    void lotScanChanged();
    void recentChanged();
    void observedChanged();

private:
    /// The last scan this view model added to a running lot.
    struct Added {
        int64_t id = 0;
        domain::RecognizedGame game;
        LotScanPrice price;
        bool operator==(const Added&) const = default;
    };

    [[nodiscard]] static std::optional<LotScan> lastLotScan(
        const std::optional<Added>& added, const std::optional<domain::LotSummary>& lot,
        const std::set<int64_t>& awaiting);

    void setState(ScannerUiState next);
    void onMain(std::function<void()> work);
    /// On a worker: the state after storing scan `id`; starts the lot's pricing of a confident
    /// scan while a lot runs.
    ScannerUiState afterSaving(int64_t id);
    void priceLotScan(const domain::ScannedGame& scan);
    void finishTypedSave(uint64_t epoch, ScannerUiState next, bool failed,
                         std::optional<PhotoBytes> photo);

    ScannerUseCases use_;
    util::MainDispatcher& main_;
    HapticEvents* haptics_;
    SuggestionSource* suggestionSource_;
    RecentScansModel* recentScans_;

    // The GUI thread's.
    ScannerUiState state_ = scanner::Idle{};
    int serial_ = 0;
    std::optional<PhotoBytes> keptPhoto_;
    bool saving_ = false;
    bool retryTypedAfterError_ = false;
    uint64_t epoch_ = 0;
    QString market_;
    bool observed_ = false;
    std::optional<domain::LotSummary> lot_;
    std::optional<LotScan> lotScan_;
    std::vector<domain::RecentScan> recent_;

    util::StateValue<std::optional<Added>> lastAdded_{std::nullopt};
    util::SharedStream<std::optional<domain::LotSummary>> lotShared_;
    util::SharedStream<std::optional<LotScan>> lotScanShared_;
    util::SharedStream<std::vector<domain::RecentScan>> recentShared_;
    util::TaskScope scope_;
    util::Subscription lotWatch_;
    util::Subscription lotScanWatch_;
    util::Subscription recentWatch_;
};

}  // namespace cartavo::presentation
