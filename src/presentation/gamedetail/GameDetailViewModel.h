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
#include "presentation/components/SuggestionSource.h"
#include "presentation/gamedetail/GameDetailUiState.h"
#include "presentation/gamedetail/PriceWindow.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/StateValue.h"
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
/// them to end; nothing they deliver afterwards is applied. A load is one task, and the latest
/// wins: a reload or a correction cancels the load under way, and what that load had not yet
/// handed to the UI thread (its page, its prices, with the snapshot and the owned values they
/// would have written) is never applied. The owned copies are valued from the prices whichever
/// of the two arrives first, and snapshot writes land in the order the conditions were chosen.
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
    /// On a worker thread: one load, from reading the scan to its prices. Each result is handed
    /// to the UI thread as work of this task, so cancelling the load drops what it has not
    /// handed over yet.
    void loadAndPrice(int64_t scannedGameId);
    void applyPricing(int64_t scannedGameId, PricingState pricing,
                      std::optional<domain::GamePricing> answer);
    void onAwaiting(int64_t scannedGameId, bool waiting);
    void onOwned(std::vector<domain::OwnedItem> items);
    /// Follows the owned items together with the current load's prices and values them.
    void valueOwned(int64_t scannedGameId);
    void failCopy(CopyFailure failure);
    void setUiState(GameDetailUiState state);
    void setMarket(domain::Market market);
    /// Runs `work` (blocking) in a task of the scope; its failures are logged and dropped.
    template <class Work>
    util::Job runGuarded(const char* what, Work work);

    /// The prices of the current load, with the catalog match that the owned values carry.
    struct Priced {
        domain::PriceAnalysis analysis;
        std::optional<int64_t> igdbId;
        std::optional<std::string> igdbCoverImageId;
        bool operator==(const Priced&) const = default;
    };

    const UseCases useCases_;
    util::MainDispatcher& main_;
    GameDetailUiState uiState_ = DetailLoading{};
    domain::Market market_;
    std::vector<domain::OwnedItem> owned_;
    std::map<int64_t, domain::ValueChange> ownedChanges_;
    std::optional<PriceWindow> window_;
    CopyFailure copyFailure_ = CopyFailure::None;
    std::optional<int64_t> currentId_;
    /// Set on the UI thread when the current load's prices are shown; empty while loading.
    util::StateValue<std::optional<Priced>> priced_{std::nullopt};
    bool keysReady_ = false;
    bool pricedWithKeysReady_ = false;
    bool wasAwaiting_ = false;
    HapticEvents haptics_;
    SuggestionSource suggestionSource_;
    /// The load under way (a correction's write and reload included).
    util::Job loadJob_;
    /// The latest snapshot write; each waits for the one before, so the last choice is stored.
    util::Job snapshotJob_;
    util::TaskScope scope_;
    // After the scope: their callbacks launch into it, so they end first.
    util::Subscription marketSubscription_;
    util::Subscription ownedSubscription_;
    util::Subscription ownedValuesSubscription_;
    util::Subscription changesSubscription_;
    util::Subscription awaitingSubscription_;
};

}  // namespace cartavo::presentation
