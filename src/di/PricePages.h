#pragma once

#include <memory>

#include "di/DataModule.h"
#include "di/DomainModule.h"
#include "di/Single.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/gamedetail/GameDetailViewModel.h"
#include "presentation/gamedetail/PriceViewModelStores.h"
#include "presentation/navigation/Navigator.h"

namespace cartavo::di {

/// The price pages of the process: the stores of their view models, each view model made by the
/// presentation module's factory (with new use cases from the domain module, `useCasesOf`), and
/// the PricePageServices that hand them, with the session's keys, to every page of the engine
/// whose ScreenRegistry is given them.
///
/// Threads: made, used and destroyed on the GUI thread. `navigator`, the key repository and what
/// the factories use must outlive it. Destroying it ends every page's view model (cancelling and
/// waiting for its tasks), so it goes before the modules; a page still on screen then shows its
/// frame only.
class PricePages {
public:
    /// Builds nothing yet: the stores, and with them the navigator they follow, come when the
    /// first page is placed.
    PricePages(Single<presentation::Navigator>& navigator,
               std::shared_ptr<const presentation::ViewModelFactories> factories,
               domain::ApiKeyRepository& keys);

    /// Whether this build binds everything a price page needs.
    [[nodiscard]] static bool canPrice(const DataModule& data);
    /// The use cases of one page's view model, new ones each call. Fails as the modules'
    /// requests do (UnboundError, a builder's failure).
    [[nodiscard]] static presentation::GameDetailViewModel::UseCases useCasesOf(
        DataModule& data, DomainModule& domain);

    /// Gives the pages of `registry`'s engine these stores and the key repository. A page that
    /// finds no stores (the navigator could not be built) keeps its frame.
    void install(presentation::ScreenRegistry& registry);

    /// The stores, built on the first call. Fails as the navigator's builder does.
    [[nodiscard]] presentation::PriceViewModelStores& stores();

private:
    Single<presentation::Navigator>& navigator_;
    std::shared_ptr<const presentation::ViewModelFactories> factories_;
    domain::ApiKeyRepository& keys_;
    std::unique_ptr<presentation::PriceViewModelStores> stores_;
};

}  // namespace cartavo::di
