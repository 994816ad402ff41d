#pragma once

#include <functional>

#include "di/DomainModule.h"
#include "di/Single.h"
#include "presentation/ViewModelOwner.h"
#include "presentation/navigation/Navigator.h"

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
/// models that exist in this build: the first run's region question. `domain` must outlive
/// `module`.
void bindPresentationModule(PresentationModule& module, DomainModule& domain,
                            std::function<bool()> hasCamera);

}  // namespace cartavo::di
