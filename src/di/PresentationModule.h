#pragma once

#include <functional>

#include "di/DataModule.h"
#include "di/DomainModule.h"
#include "di/Single.h"
#include "presentation/ViewModelOwner.h"
#include "presentation/navigation/Navigator.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::di {

/// The presentation's objects: the ones that live as long as the process, and how each view
/// model is made (a view-model owner asks for it; the module keeps none).
struct PresentationModule {
    /// The one navigator, which every window and screen shares; built when first asked for,
    /// which is when the device is asked whether it has a camera (its tabs depend on it). Main
    /// thread only.
    Single<presentation::Navigator> navigator{"Navigator"};
    /// The view models' factories: each builds a new view model with new use cases.
    presentation::ViewModelFactories viewModels;
};

/// Binds the navigator, whose builder asks `hasCamera` then, and the factories of the view
/// models that exist in this build: the first run's region question and the scanner (its photo
/// kept after "no game found" bounded by the data module's image normaliser). A factory fails as
/// the modules' requests do (UnboundError for a part this build lacks); it is called on the GUI
/// thread. `data`, `domain` and `main` must outlive `module`.
void bindPresentationModule(PresentationModule& module, DataModule& data, DomainModule& domain,
                            util::MainDispatcher& main, std::function<bool()> hasCamera);

}  // namespace cartavo::di
