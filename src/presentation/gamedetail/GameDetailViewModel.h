#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/ApiKeysStatus.h"
#include "domain/model/LookupResult.h"
#include "domain/model/Market.h"
#include "domain/model/OwnedCopy.h"
#include "domain/model/OwnedItem.h"
#include "domain/model/RecognizedGame.h"
#include "domain/model/ValueChange.h"
#include "domain/repository/SettingsRepository.h"
#include "domain/usecase/AwaitingPriceUseCase.h"
#include "domain/usecase/CorrectScannedGameUseCase.h"
#include "domain/usecase/FindCatalogMatchUseCase.h"
#include "domain/usecase/GetPricingForGameUseCase.h"
#include "domain/usecase/GetScannedGameUseCase.h"
#include "domain/usecase/LookUpGamesUseCase.h"
#include "domain/usecase/ObserveOwnedForScanUseCase.h"
#include "domain/usecase/ObserveOwnedValueChangesUseCase.h"
#include "domain/usecase/OwnScannedGameUseCase.h"
#include "domain/usecase/RecordOwnedValuesUseCase.h"
#include "domain/usecase/RemoveOwnedItemUseCase.h"
#include "domain/usecase/SavePriceSnapshotUseCase.h"
#include "domain/usecase/UpdateOwnedItemUseCase.h"
#include "presentation/components/HapticsEffect.h"
#include "presentation/components/MainDelivery.h"
#include "presentation/components/SuggestionSource.h"
#include "presentation/gamedetail/GameDetailUiState.h"
#include "presentation/gamedetail/PriceWindow.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/Subscription.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// The view model of the price page of one scan: it reads the scan, matches it in the catalog,
/// follows the copies owned of it, prices it from both sources, keeps the scan in or out of the
/// set waiting for a price, records the price shown on the scan and the current value on the
/// owned copies, and prices again when the background pricing of waiting scans has dealt with
/// it or the service keys arrive. It also carries the page's operations and its open dialog.
///
/// Threads: made, used and destroyed on the UI thread; every operation returns at once. The use
/// cases run in tasks of the view model's own scope on the I/O pool, and their results come back
/// on the UI dispatcher, where all state changes. Destroying it cancels every task and waits for
/// them to end; nothing they deliver afterwards is applied. A pricing answer applies only to the
/// load that asked for it: a reload or a correction started meanwhile discards it, with the
/// snapshot and the owned values it would have written. The owned copies are valued from the
/// prices whichever of the two arrives first, and snapshot writes land in the order the
/// conditions were chosen.
class GameDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the price page's view-model store")
    Q_PROPERTY(cartavo::presentation::HapticEvents* haptics READ haptics CONSTANT)
    Q_PROPERTY(
        cartavo::presentation::SuggestionSource* gameSuggestions READ gameSuggestions CONSTANT)

public:
    /// The collaborators, in the order the container fills them.
    struct UseCases {
        domain::GetScannedGameUseCase getScannedGame;
        domain::GetPricingForGameUseCase getPricing;
        domain::FindCatalogMatchUseCase findCatalogMatch;
        domain::SavePriceSnapshotUseCase savePriceSnapshot;
        domain::CorrectScannedGameUseCase correctGame;
        domain::ObserveOwnedForScanUseCase observeOwnedForScan;
        domain::OwnScannedGameUseCase ownScannedGame;
        domain::UpdateOwnedItemUseCase updateOwnedItem;
        domain::RemoveOwnedItemUseCase removeOwnedItem;
        domain::RecordOwnedValuesUseCase recordOwnedValues;
        domain::LookUpGamesUseCase lookUpGames;
        domain::ObserveOwnedValueChangesUseCase observeOwnedValueChanges;
        domain::AwaitingPriceUseCase awaitingPrice;
        /// Read for the market only; it must outlive the view model.
        domain::SettingsRepository& settings;
    };

    /// What failed of the user's operations on a copy.
    enum class CopyFailure : uint8_t { None, Add, Update, Remove };

    static constexpr int32_t SUGGESTION_LIMIT = 5;

    /// Reads the saved market at once (the default market when that fails) and follows it.
    GameDetailViewModel(UseCases useCases, util::MainDispatcher& main, QObject* parent = nullptr);
    ~GameDetailViewModel() override;
    GameDetailViewModel(const GameDetailViewModel&) = delete;
    GameDetailViewModel& operator=(const GameDetailViewModel&) = delete;

    [[nodiscard]] const GameDetailUiState& uiState() const noexcept { return uiState_; }
    [[nodiscard]] domain::Market market() const noexcept { return market_; }
    /// The owned items of the scan, oldest first, as last observed.
    [[nodiscard]] const std::vector<domain::OwnedItem>& owned() const noexcept { return owned_; }
    /// The value change of each owned item that has one, by item.
    [[nodiscard]] const std::map<int64_t, domain::ValueChange>& ownedChanges() const noexcept {
        return ownedChanges_;
    }
    [[nodiscard]] const std::optional<PriceWindow>& window() const noexcept { return window_; }
    [[nodiscard]] std::optional<int64_t> scannedGameId() const noexcept { return currentId_; }
    /// The last operation on a copy that failed, until acknowledged.
    [[nodiscard]] CopyFailure copyFailure() const noexcept { return copyFailure_; }
    [[nodiscard]] HapticEvents* haptics() noexcept { return &haptics_; }
    [[nodiscard]] SuggestionSource* gameSuggestions() noexcept { return &suggestionSource_; }

    /// Loads the scan, unless it is the current one and the page is not in error: a page that
    /// comes back keeps its state and fetches nothing.
    void load(int64_t scannedGameId);
    /// Loads the current scan again; nothing before the first load.
    void retryPricing();
    /// Shows the condition and records its price on the scan, once prices are loaded.
    void selectCondition(domain::ItemCondition condition);
    /// Replaces the scan's game by a typed title and console; a blank title is ignored.
    void correct(std::string_view title, std::string_view platform);
    /// Replaces the scan's game by one of its other matches.
    void chooseAlternative(const domain::RecognizedGame& game);
    /// Adds the copy to the collection, valued from the loaded prices, then shows its condition.
    void own(const domain::OwnedCopy& copy);
    /// Writes the edited copy into the owned item.
    void updateOwned(const domain::OwnedItem& item, const domain::OwnedCopy& copy);
    void removeOwned(const domain::OwnedItem& item);
    void setWindow(std::optional<PriceWindow> window);
    void acknowledgeCopyFailure();
    /// The service keys' status, told by the page when it shows and at every change: prices
    /// asked while the keys were not ready, that lack a source, are asked again once they are.
    /// Prices asked with the keys ready are not, however often the page is shown again.
    void keyStatusChanged(const domain::ApiKeysStatus& status);

    /// At most SUGGESTION_LIMIT catalog games for the correction dialog; none when the catalog
    /// fails. Blocking: call from a worker thread.
    [[nodiscard]] std::vector<domain::LookupResult> suggestions(std::string_view title) const;

    /// Ends the view model's work now: its tasks are cancelled and nothing they deliver is
    /// applied any more. Its state stays readable until it is destroyed.
    void end();

Q_SIGNALS:
    void uiStateChanged();
    void marketChanged();
    void ownedChanged();
    void ownedChangesChanged();
    void windowChanged();
    void copyFailureChanged();

private:
    // All members below run on the UI thread unless they say otherwise.
    void reload(int64_t scannedGameId);
    void observeOwned(int64_t scannedGameId);
    void applyCorrection(domain::RecognizedGame game);
    void recordSnapshot(int64_t scannedGameId, const domain::PriceAnalysis& analysis,
                        domain::ItemCondition condition);
    /// Values `items` from `analysis` in a task; nothing when there are none.
    void recordOwnedValues(std::vector<domain::OwnedItem> items,
                           const domain::PriceAnalysis& analysis,
                           const std::optional<domain::CatalogGame>& match);
    /// On a worker thread: the pricing task of one load.
    void loadAndPrice(int64_t scannedGameId, uint64_t load);
    void showLoaded(uint64_t load, DetailLoaded loaded);
    void applyPricing(uint64_t load, int64_t scannedGameId, PricingState pricing,
                      std::optional<domain::GamePricing> answer);
    void onAwaiting(int64_t scannedGameId, bool waiting);
    void onOwned(std::vector<domain::OwnedItem> items);
    void failCopy(CopyFailure failure);
    void setUiState(GameDetailUiState state);
    void setMarket(domain::Market market);
    /// Runs `work` (blocking) in a task of the scope; its failures are logged and dropped.
    template <class Work>
    util::Job runGuarded(const char* what, Work work);

    const UseCases useCases_;
    GameDetailUiState uiState_ = DetailLoading{};
    domain::Market market_;
    std::vector<domain::OwnedItem> owned_;
    std::map<int64_t, domain::ValueChange> ownedChanges_;
    std::optional<PriceWindow> window_;
    CopyFailure copyFailure_ = CopyFailure::None;
    std::optional<int64_t> currentId_;
    /// Counts the loads; a pricing answer carries the one it belongs to.
    uint64_t load_ = 0;
    bool keysReady_ = false;
    bool pricedWithKeysReady_ = false;
    bool wasAwaiting_ = false;
    /// Whether the owned items of the current load have arrived, and whether prices came first
    /// and still have to value them.
    bool ownedHeard_ = false;
    bool ownedValuesDue_ = false;
    bool ended_ = false;
    HapticEvents haptics_;
    SuggestionSource suggestionSource_;
    MainDelivery delivery_;
    util::Subscription marketSubscription_;
    util::Subscription ownedSubscription_;
    util::Subscription changesSubscription_;
    util::Subscription awaitingSubscription_;
    util::Job pricingJob_;
    /// The latest snapshot write; each waits for the one before, so the last choice is stored.
    util::Job snapshotJob_;
    // Last, so that its tasks end before anything they use goes.
    util::TaskScope scope_;
};

}  // namespace cartavo::presentation
