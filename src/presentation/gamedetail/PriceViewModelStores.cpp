#include "presentation/gamedetail/PriceViewModelStores.h"

#include <QQmlEngine>
#include <vector>

namespace cartavo::presentation {

PriceViewModelStores::PriceViewModelStores(Navigator& navigator,
                                           const ViewModelFactories& factories, QObject* parent)
    : QObject(parent),
      navigator_(navigator),
      factories_(factories),
      observation_(navigator_.observe([this] { dropClosed(); })) {}

PriceViewModelStores::~PriceViewModelStores() {
    observation_.reset();
    stores_.clear();
}

ViewModelStore* PriceViewModelStores::storeFor(qint64 scannedGameId) {
    auto& store = stores_[scannedGameId];
    if (!store) {
        store = std::make_unique<ViewModelStore>(factories_);
        QQmlEngine::setObjectOwnership(store.get(), QQmlEngine::CppOwnership);
    }
    return store.get();
}

void PriceViewModelStores::setShown(qint64 scannedGameId, bool shown) {
    if (shown) {
        shown_.insert(scannedGameId);
    } else {
        shown_.erase(scannedGameId);
        dropClosed();
    }
}

void PriceViewModelStores::dropClosed() {
    const std::set<int64_t> open = navigator_.openPrices();
    std::vector<std::unique_ptr<ViewModelStore>> closed;
    for (auto it = stores_.begin(); it != stores_.end();) {
        if (open.contains(it->first) || shown_.contains(it->first)) {
            ++it;
        } else {
            closed.push_back(std::move(it->second));
            it = stores_.erase(it);
        }
    }
    // Cleared once out of the map, so that nothing ending finds its store still there.
    closed.clear();
}

}  // namespace cartavo::presentation
