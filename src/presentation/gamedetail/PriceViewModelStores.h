#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "presentation/Listeners.h"
#include "presentation/gamedetail/GameDetailViewModel.h"
#include "presentation/navigation/Navigator.h"

namespace cartavo::presentation {

/// The view models of one price page: made on first request, ended all at once.
class ViewModelStore {
public:
    using Factory = std::function<std::unique_ptr<GameDetailViewModel>()>;

    using Retired = std::vector<QPointer<GameDetailViewModel>>;

    ViewModelStore(const Factory& make, Retired& retired) : make_(make), retired_(retired) {}
    ViewModelStore(const ViewModelStore&) = delete;
    ViewModelStore& operator=(const ViewModelStore&) = delete;
    ~ViewModelStore() { clear(); }

    /// The page's view model, made the first time it is asked for.
    [[nodiscard]] GameDetailViewModel& viewModel();
    [[nodiscard]] bool hasViewModel() const noexcept { return viewModel_ != nullptr; }
    /// Ends the view model's tasks at once and lets it go: the event loop deletes it, so a
    /// screen still holding it sees it vanish (its QPointer turns null) instead of crashing.
    void clear();

private:
    const Factory& make_;
    Retired& retired_;
    GameDetailViewModel* viewModel_ = nullptr;
};

/// One view-model store per scan whose price page is open: a page's view model lives while the
/// page is in any back stack of the navigator or shown somewhere (the sheet, the side pane), so
/// leaving the page for a while keeps its state, and it ends with all its tasks once no stack
/// holds the page and nothing shows it. Two places that show one scan share its store.
///
/// Threads: the GUI thread only. The navigator and the factory must outlive it; view models it
/// ended but the event loop has not deleted yet are deleted with it.
class PriceViewModelStores : public QObject {
    Q_OBJECT

public:
    PriceViewModelStores(Navigator& navigator, ViewModelStore::Factory makeViewModel,
                         QObject* parent = nullptr);
    ~PriceViewModelStores() override;
    PriceViewModelStores(const PriceViewModelStores&) = delete;
    PriceViewModelStores& operator=(const PriceViewModelStores&) = delete;

    /// The scan's store, made when missing.
    [[nodiscard]] ViewModelStore& storeFor(int64_t scannedGameId);
    /// One more place shows the scan's page.
    void shown(int64_t scannedGameId);
    /// One place fewer shows it; then stores of pages neither open nor shown end.
    void hidden(int64_t scannedGameId);
    /// Ends every store.
    void onCleared();

    [[nodiscard]] bool hasStore(int64_t scannedGameId) const {
        return stores_.contains(scannedGameId);
    }
    [[nodiscard]] int shownCount(int64_t scannedGameId) const;

private:
    void prune();

    Navigator& navigator_;
    ViewModelStore::Factory makeViewModel_;
    ViewModelStore::Retired retired_;
    std::unordered_map<int64_t, std::unique_ptr<ViewModelStore>> stores_;
    std::unordered_map<int64_t, int> shownCounts_;
    Listeners::Observation openPages_;
};

}  // namespace cartavo::presentation
