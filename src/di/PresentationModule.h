#pragma once

#include "di/Single.h"
#include "presentation/navigation/Navigator.h"

namespace cartavo::di {

/// The presentation's objects that live as long as the process.
struct PresentationModule {
    /// The one navigator, which every window and screen shares. Main thread only.
    Single<presentation::Navigator> navigator{"Navigator"};
};

/// Binds the navigator. Every desktop build has the Scan tab: the scanner takes its pictures
/// from a camera or from a folder of photos.
void bindPresentationModule(PresentationModule& module);

}  // namespace cartavo::di
