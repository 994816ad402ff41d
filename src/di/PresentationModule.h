#pragma once

#include <functional>

#include "di/DataModule.h"
#include "di/DomainModule.h"
#include "di/Single.h"
#include "domain/repository/AppActions.h"
#include "presentation/ScreenRegistry.h"
#include "presentation/navigation/Navigator.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::di {

/// The presentation's objects: the ones that live as long as the process, and how each view
/// model is made (the engine's ScreenRegistry is given these factories and asks them; the module
/// keeps no view model). A new screen's view model is one factory line here.
struct PresentationModule {
    /// The one navigator, which every window and screen shares; built when first asked for,
    /// which is when the device is asked whether it has a camera (its tabs depend on it). Main
    /// thread only.
    Single<presentation::Navigator> navigator{"Navigator"};
    /// The device's app actions: this installation's identity and version, and links handed to
    /// the browser.
    Single<domain::AppActions> appActions{"AppActions"};
    /// The view models' factories: each builds a new view model with new use cases.
    presentation::ViewModelFactories viewModels;
};

/// Binds the navigator and the factories of the view models that exist in this build: the first
/// run's introduction and region question, title search and the lot page, the scanner (its
/// photo kept after "no game found" bounded by the data module's image normaliser), the price
/// page (whose view models PricePages holds), the Own tab
/// and the recent scans (which need the collection's stores), and the settings page with its
/// backup (which needs the backup store). `hasCamera` is
/// asked when the navigator is built and when the first run's pages are first shown (GUI
/// thread); the container passes one that asks the device only once. A factory fails as the
/// modules' requests do (UnboundError for a part this build lacks). `data`, `domain` and `main`
/// must outlive `module`.
void bindPresentationModule(PresentationModule& module, DataModule& data, DomainModule& domain,
                            util::MainDispatcher& main, std::function<bool()> hasCamera);

/// Binds the device's app actions (this build's code; links to the desktop's browser) and the
/// factories of the maker's apps screen and the update prompts, over `data`'s apps list. `data`
/// and `main` must outlive `module`.
void bindAppsModule(PresentationModule& module, DataModule& data, util::MainDispatcher& main);

}  // namespace cartavo::di
