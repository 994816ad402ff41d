#include "presentation/gamedetail/PriceViewModelStores.h"

#include <set>

namespace cartavo::presentation {

GameDetailViewModel& ViewModelStore::viewModel() {
    if (viewModel_ == nullptr) viewModel_ = make_().release();
    return *viewModel_;
}

void ViewModelStore::clear() {
    GameDetailViewModel* viewModel = std::exchange(viewModel_, nullptr);
    if (viewModel == nullptr) return;
    viewModel->end();
    std::erase_if(retired_,
                  [](const QPointer<GameDetailViewModel>& held) { return held.isNull(); });
    retired_.emplace_back(viewModel);
    viewModel->deleteLater();
}

PriceViewModelStores::PriceViewModelStores(Navigator& navigator,
                                           ViewModelStore::Factory makeViewModel, QObject* parent)
    : QObject(parent), navigator_(navigator), makeViewModel_(std::move(makeViewModel)) {
    stores_.reserve(8);
    shownCounts_.reserve(8);
    openPages_ = navigator_.observe([this] { prune(); });
    prune();
}

PriceViewModelStores::~PriceViewModelStores() {
    onCleared();
    // The event loop may have ended: what it has not deleted goes now.
    for (const QPointer<GameDetailViewModel>& held : std::exchange(retired_, {})) {
        delete held.data();
    }
}

ViewModelStore& PriceViewModelStores::storeFor(int64_t scannedGameId) {
    auto& store = stores_[scannedGameId];
    if (!store) store = std::make_unique<ViewModelStore>(makeViewModel_, retired_);
    return *store;
}

void PriceViewModelStores::shown(int64_t scannedGameId) {
    ++shownCounts_[scannedGameId];
}

void PriceViewModelStores::hidden(int64_t scannedGameId) {
    const auto it = shownCounts_.find(scannedGameId);
    if (it != shownCounts_.end()) {
        if (it->second > 1) {
            --it->second;
        } else {
            shownCounts_.erase(it);
        }
    }
    prune();
}

int PriceViewModelStores::shownCount(int64_t scannedGameId) const {
    const auto it = shownCounts_.find(scannedGameId);
    return it == shownCounts_.end() ? 0 : it->second;
}

void PriceViewModelStores::prune() {
    const std::set<int64_t> open = navigator_.openPrices();
    std::vector<std::unique_ptr<ViewModelStore>> ending;
    for (auto it = stores_.begin(); it != stores_.end();) {
        if (!open.contains(it->first) && !shownCounts_.contains(it->first)) {
            ending.push_back(std::move(it->second));
            it = stores_.erase(it);
        } else {
            ++it;
        }
    }
    // Cleared once out of the map, so that a view model that asks for a store while it ends
    // finds the map in order.
    for (auto& store : ending) store->clear();
}

void PriceViewModelStores::onCleared() {
    auto stores = std::exchange(stores_, {});
    for (auto& [id, store] : stores) store->clear();
}

}  // namespace cartavo::presentation
