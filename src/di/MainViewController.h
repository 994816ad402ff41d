#pragma once

#include <memory>

#include "di/AppContainer.h"
#include "presentation/RootView.h"
#include "presentation/components/gallery/ComponentGalleryView.h"

namespace cartavo::di {

/// A new window whose content is the root screen. The first call in the process runs start-up
/// (AppContainer::startUp) before the content exists, so the saved choices apply from the first
/// frame. Then it takes what App needs: the settings, the key repository, the pricing of waiting
/// scans (left out, with a log line, when this build binds no part it needs), the window's own
/// ScreenRegistry (over the engine's) with the region question's view model. A failed start-up,
/// or a failure of these requests, makes the content the failure's message instead; nothing is
/// deleted or rewritten because of it. Every window shares the container's engine and navigator.
/// GUI thread.
[[nodiscard]] std::unique_ptr<presentation::RootView> MainViewController(AppContainer& container);

/// `--gallery`: a window of the component gallery at `page` ("" for all), after start-up.
[[nodiscard]] std::unique_ptr<presentation::ComponentGalleryView> ComponentGalleryWindow(
    AppContainer& container, const QString& page);

/// `--self-test`: loads every QML file of the app and shows App once; returns the exit code.
[[nodiscard]] int runSelfTest(AppContainer& container);

}  // namespace cartavo::di
