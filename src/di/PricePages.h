#pragma once

#include <QQmlEngine>
#include <memory>

#include "di/DataModule.h"
#include "presentation/gamedetail/GameDetailViewModel.h"
#include "presentation/gamedetail/PriceViewModelStores.h"
#include "presentation/navigation/Navigator.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::di {

/// The price pages of the process: the stores of their view models, each view model made with
/// new use cases over the data module's repositories, and the engine's PricePageServices that
/// hand them, with the session's keys, to every page the engine shows.
///
/// Threads: made, used and destroyed on the GUI thread. `data`, `navigator` and `main` must
/// outlive it. Destroying it ends every page's view model (cancelling and waiting for its tasks),
/// so it goes before the data module; a page still on screen then shows its frame only.
class PricePages {
public:
    PricePages(DataModule& data, presentation::Navigator& navigator, util::MainDispatcher& main);

    /// Whether this build binds everything a price page needs.
    [[nodiscard]] static bool canPrice(const DataModule& data);
    /// The use cases of one page's view model, new ones each call. Fails as the data module's
    /// requests do (UnboundError, a builder's failure).
    [[nodiscard]] static presentation::GameDetailViewModel::UseCases useCasesOf(DataModule& data);

    /// Gives `engine`'s pages these stores and the data module's key repository.
    void install(QQmlEngine& engine);

    [[nodiscard]] presentation::PriceViewModelStores& stores() noexcept { return *stores_; }

private:
    DataModule& data_;
    std::unique_ptr<presentation::PriceViewModelStores> stores_;
};

}  // namespace cartavo::di
