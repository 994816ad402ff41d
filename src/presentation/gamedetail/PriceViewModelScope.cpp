#include "presentation/gamedetail/PriceViewModelScope.h"

#include <QQmlEngine>
#include <exception>
#include <string>

#include "presentation/ScreenRegistry.h"
#include "presentation/gamedetail/PricePageServices.h"
#include "util/AppLog.h"

namespace cartavo::presentation {

PriceViewModelScope::PriceViewModelScope(QObject* parent) : QObject(parent) {}

PriceViewModelScope::~PriceViewModelScope() {
    detach();
}

void PriceViewModelScope::setStores(PriceViewModelStores* stores) {
    detach();
    stores_ = stores;
    complete_ = true;
    attach();
}

void PriceViewModelScope::componentComplete() {
    if (complete_) return;
    const auto services = ScreenRegistry::of(qmlEngine(this)).services<PricePageServices>();
    if (services->stores) stores_ = services->stores();
    complete_ = true;
    attach();
}

void PriceViewModelScope::setScannedGameId(qint64 scannedGameId) {
    if (scannedGameId_ == scannedGameId) return;
    detach();
    scannedGameId_ = scannedGameId;
    Q_EMIT scannedGameIdChanged();
    attach();
}

void PriceViewModelScope::attach() {
    GameDetailViewModel* viewModel = nullptr;
    if (complete_ && !stores_.isNull() && scannedGameId_ >= 0) {
        try {
            viewModel = &stores_->storeFor(scannedGameId_).viewModel();
        } catch (const std::exception& error) {
            // Its repositories could not be built (a damaged database): the page keeps its
            // frame, and the next time it shows it asks again. Nothing may throw into QML.
            util::AppLog::log("PricePage",
                              [&] { return std::string("no view model: ") + error.what(); });
        }
        stores_->shown(scannedGameId_);
        attached_ = true;
        // A view model the stores end (a prune, or the stores going) leaves the page without.
        if (viewModel != nullptr) {
            connect(viewModel, &QObject::destroyed, this, &PriceViewModelScope::viewModelChanged,
                    Qt::UniqueConnection);
        }
    }
    if (viewModel_ != viewModel) {
        viewModel_ = viewModel;
        Q_EMIT viewModelChanged();
    }
}

void PriceViewModelScope::detach() {
    if (!attached_) return;
    attached_ = false;
    if (!stores_.isNull()) stores_->hidden(scannedGameId_);
}

}  // namespace cartavo::presentation
