import QtQuick
import Cartavo

// What App shows on a first run until a pricing region is chosen: the region question over a
// blank page. App loads this file only then, so that a normal start has none of its types.
PricingRegionDialog {
    // The window's App, whose onboarding this asks.
    required property App app

    objectName: "firstRun"
    onboarding: app.onboarding
    hasCamera: app.onboarding.hasCamera
    onChoose: (market) => app.onboarding.choose(market)
}
