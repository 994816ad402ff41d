import QtQuick
import Cartavo

// The whole first run over a blank page: the introduction's pages, then the question of the
// pricing region. Going back from the question shows the pages where they were left; the
// question then starts again from the detected market. `choose` brings the confirmed market.
Item {
    id: firstRun

    // The first run's view model (PricingRegionOnboardingViewModel).
    required property var onboarding
    property bool hasCamera: false
    property bool atRegion: false
    property int page: 0

    // The introduction's dialog.
    readonly property alias introduction: intro

    signal choose(string market)

    Onboarding {
        id: intro
        objectName: "onboarding"
        visible: !firstRun.atRegion
        // Texts.language ties the pages to the active language.
        pages: Texts.language.length >= 0 ? firstRun.onboarding.pages(firstRun.hasCamera) : []
        pageDescription: Texts.language.length >= 0
                         ? firstRun.onboarding.pageOf(currentPage + 1, pages.length) : ""
        currentPage: firstRun.page
        onCurrentPageChanged: firstRun.page = currentPage
        onDone: firstRun.atRegion = true
    }
    Loader {
        active: firstRun.atRegion
        sourceComponent: RegionQuestion {
            objectName: "regionQuestion"
            visible: true
            detected: firstRun.onboarding.detected
            onChoose: (market) => firstRun.choose(market)
            onBack: firstRun.atRegion = false
        }
    }
}
