#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/RecognizedGame.h"
#include "domain/usecase/RecentScan.h"
#include "presentation/components/HapticsEffect.h"
#include "presentation/components/SuggestionSource.h"
#include "presentation/recent/RecentScansModel.h"
#include "presentation/scanner/ScannerLot.h"
#include "presentation/scanner/ScannerUiState.h"
#include "presentation/scanner/ScannerUseCases.h"
#include "presentation/scanner/TypedTitleSave.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/SharedStream.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// The newest scan as the camera's bar shows it; `shown` is false while there is none.
class ScanCard {
    Q_GADGET
    QML_VALUE_TYPE(scanCard)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(qint64 scanId MEMBER scanId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString platform MEMBER platform CONSTANT)
    Q_PROPERTY(QString imageUri MEMBER imageUri CONSTANT)

public:
    bool shown = false;
    qint64 scanId = 0;
    QString title;
    QString platform;
    QString imageUri;

    bool operator==(const ScanCard&) const = default;
};

/// The scanner's state machine: takes one photo at a time, has it identified and stored, and
/// decides what comes next (the price page, the viewfinder again while a lot runs, typing the
/// title in, or an error); also shows the running lot (ScannerLot), stores typed titles
/// (TypedTitleSave) and shows the ten newest scans.
///
/// Threads: every member is called on the GUI thread (the main dispatcher's), and every signal
/// comes there. The use cases run in the view model's own supervisor scope on the I/O pool; their
/// results come back to the GUI thread as tasks of that scope, so none reaches a view model that
/// is gone. Tasks are not serialised: two photos in flight each set the state when they end (the
/// last wins); only a typed title waits for its save to end before another is taken, unless the
/// user left it.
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
    /// The market's name, for the recent scans' prices and whether the lot's margin is after
    /// fees (LocalMarket.market).
    Q_PROPERTY(QString market READ market WRITE setMarket NOTIFY marketChanged)
    /// The running lot and the last game the scanner added to it.
    Q_PROPERTY(cartavo::presentation::ScannerLot* lot READ lotQml CONSTANT)
    /// The newest scan.
    Q_PROPERTY(cartavo::presentation::ScanCard lastScan READ lastScan NOTIFY recentChanged)
    /// The ten newest scans as rows with their texts for the market, for the recent-scans strip.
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
    /// (it is stored all the same) no longer opens its price page.
    Q_INVOKABLE void reset();
    /// The screen has acted on Saved or shown Error: a failed save of a typed title returns to
    /// "no game identified" with its photo, so the user can try again; anything else resets.
    Q_INVOKABLE void handled();

    /// The title's catalog matches, at most five in any console; none when the look-up fails.
    /// Blocking: call it on a worker thread.
    [[nodiscard]] std::vector<domain::LookupResult> suggestions(const std::string& title) const;

    [[nodiscard]] const ScannerUiState& uiState() const noexcept { return state_; }
    [[nodiscard]] const ScannerLot& lot() const noexcept { return lot_; }
    [[nodiscard]] const std::vector<domain::RecentScan>& recent() const noexcept { return recent_; }
    /// Whether a photo is kept for a typed title (for tests and the screen).
    [[nodiscard]] bool hasKeptPhoto() const noexcept { return keptPhoto_.has_value(); }

    [[nodiscard]] QString stateName() const;
    [[nodiscard]] int stateSerial() const noexcept { return serial_; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] qint64 savedScanId() const;
    [[nodiscard]] bool busy() const noexcept { return typedSave_.busy(); }
    [[nodiscard]] const QString& market() const noexcept { return market_; }
    void setMarket(const QString& market);
    [[nodiscard]] ScannerLot* lotQml() noexcept { return &lot_; }
    [[nodiscard]] ScanCard lastScan() const;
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
    void marketChanged();
    void recentChanged();
    void observedChanged();

private:
    void setState(ScannerUiState next);
    void onMain(std::function<void()> work);
    /// On a worker: the state after storing scan `id`; has the lot price a confident scan
    /// while a lot runs.
    ScannerUiState afterSaving(int64_t id);
    void finishTypedSave(TypedTitleSave::Outcome outcome);

    ScannerUseCases use_;
    util::MainDispatcher& main_;
    HapticEvents* haptics_;
    SuggestionSource* suggestionSource_;
    RecentScansModel* recentScans_;

    // The GUI thread's.
    ScannerUiState state_ = scanner::Idle{};
    int serial_ = 0;
    std::optional<PhotoBytes> keptPhoto_;
    bool retryTypedAfterError_ = false;
    QString market_;
    bool observed_ = false;
    std::vector<domain::RecentScan> recent_;

    ScannerLot lot_;
    TypedTitleSave typedSave_;
    util::SharedStream<std::vector<domain::RecentScan>> recentShared_;
    util::TaskScope scope_;
    util::Subscription recentWatch_;
};

}  // namespace cartavo::presentation
