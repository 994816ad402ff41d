#pragma once

#include <functional>

#include "domain/repository/ApiKeyRepository.h"
#include "presentation/gamedetail/PriceViewModelStores.h"

namespace cartavo::presentation {

/// What the price pages of one QML engine take from the composition root, provided to its
/// ScreenRegistry: the stores of their view models and the session's service keys, whose status
/// decides when a page prices again. Without them (an engine that never got them) a page shows
/// nothing but its frame.
///
/// The objects belong to the caller; what `stores` gives and the key repository must outlive
/// the engine's pages.
struct PricePageServices {
    /// Gives the stores, asked each time a page is placed (the first page may come long after
    /// the engine got its services, once the navigator the stores follow exists); null when
    /// there are none.
    std::function<PriceViewModelStores*()> stores;
    domain::ApiKeyRepository* apiKeys = nullptr;
};

}  // namespace cartavo::presentation
