import QtQuick
import Cartavo

// The root of every window. It applies the appearance to the theme and the market to
// everything below, and fills the window: with what failed, when start-up failed; on a first
// run, until a pricing region is chosen, with the region question over a blank page; else with
// the scaffold and its navigation, under a column of banners while an optional update is
// offered or the service keys are unavailable. A required update's dialog stands above either.
Rectangle {
    id: app

    // Made by the composition root; its `dark` chooses the colour scheme.
    required property SystemAppearance appearance
    // The root's settings, key status and duties; null when start-up failed.
    property AppRoot root: null
    // The window's view-model owner; null when start-up failed.
    property ViewModelOwner viewModels: null
    // The message of the start-up step that failed; empty when start-up went well.
    property string startupFailure: ""

    // The update prompts fill these: the offer (null, or an object whose `required` tells a
    // required update) and whether no app could open its link. The banner (AppUpdateBanner) and
    // the dialog (AppRequiredUpdate) load from their files while they are shown.
    property var updateOffer: updates && updates.offer ? updates.offer : null
    property bool updateNoBrowser: updates ? updates.noBrowser : false
    // One check of the maker's list for the window's lifetime.
    readonly property var updates: viewModels ? viewModels.appUpdate : null

    readonly property var onboarding: viewModels ? viewModels.pricingRegionOnboarding : null
    readonly property bool failed: startupFailure.length > 0 || root === null
                                   || onboarding === null
    readonly property bool regionNeeded: !failed && onboarding.needed
    readonly property bool optionalOffer: updateOffer !== null && !updateOffer.required
    readonly property bool bannerShown: !failed && !regionNeeded
                                        && (optionalOffer || root.keysMessage.length > 0)

    color: Theme.colors.background

    Binding {
        target: Theme
        property: "dark"
        value: app.appearance.dark
    }
    Binding {
        target: LocalMarket
        property: "market"
        value: app.root ? app.root.market : ""
        when: app.root !== null
    }

    // What failed, or the first run's question, each from its file when it is shown.
    Loader {
        id: page
        anchors.fill: parent
        readonly property string shown: app.failed ? "failure" : app.regionNeeded ? "region" : ""

        function show() {
            if (shown === "failure")
                setSource("StartupFailurePage.qml", { message: app.startupFailure });
            else if (shown === "region")
                setSource("FirstRunPage.qml", { app: app });
            else
                source = "";
        }

        onShownChanged: show()
        Component.onCompleted: show()

        Binding {
            target: page.item
            property: "message"
            value: app.startupFailure
            when: page.shown === "failure" && page.status === Loader.Ready
        }
    }
    // The scaffold loads from its file only when it is shown (see MainContent).
    Loader {
        id: main
        anchors.fill: parent
        readonly property bool shown: !app.failed && !app.regionNeeded

        function show() {
            if (shown && item === null)
                setSource("MainContent.qml", { app: app });
            else if (!shown)
                source = "";
        }

        onShownChanged: show()
        Component.onCompleted: show()
    }

    Loader {
        readonly property bool shown: app.updateOffer !== null && app.updateOffer.required

        function show() {
            if (shown && item === null)
                setSource("update/AppRequiredUpdate.qml", { app: app });
            else if (!shown)
                source = "";
        }

        onShownChanged: show()
        Component.onCompleted: show()
    }
}
