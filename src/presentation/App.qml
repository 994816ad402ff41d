import QtQuick
import Cartavo

// The root of every window. It applies the appearance to the theme and the market to
// everything below, and fills the window: with what failed, when start-up failed; on a first
// run, until a pricing region is chosen, with the region question over a blank page; else with
// the scaffold and its navigation, under a column of banners while an optional update is
// offered, the service keys are unavailable or the data folder is read-only. A required update's dialog stands above either.
Rectangle {
    id: app

    // Made by the composition root; its `dark` chooses the colour scheme.
    required property SystemAppearance appearance
    // The root's settings, key status and duties; null when start-up failed.
    property AppRoot root: null
    // The window's registry of its view models; null when start-up failed.
    property ScreenRegistry viewModels: null
    // The message of the start-up step that failed; empty when start-up went well.
    property string startupFailure: ""

    // The update prompts fill these: the offer (null, or an object whose `required` tells a
    // required update), whether no app could open its link, and the banner and the dialog.
    property var updateOffer: updates && updates.offer ? updates.offer : null
    property bool updateNoBrowser: updates ? updates.noBrowser : false
    property Component updateBanner: Component {
        UpdateBanner {
            objectName: "updateBanner"
            text: app.updates.bannerText(Texts.language)
            noBrowser: app.updateNoBrowser
            onUpdate: app.updates.update()
            onLater: app.updates.later()
        }
    }
    // One check of the maker's list for the window's lifetime, asked for once the window has
    // shown its first frame: the network library then loads after start-up, not during it.
    readonly property var updates: viewModels ? viewModels.appUpdate : null
    WindowDrawn {
        onDrawnChanged: {
            if (app.updates !== null)
                app.updates.check();
        }
    }

    readonly property var onboarding: viewModels ? viewModels.pricingRegionOnboarding : null
    readonly property bool failed: startupFailure.length > 0 || root === null
                                   || onboarding === null
    readonly property bool regionNeeded: !failed && onboarding.needed
    readonly property bool optionalOffer: updateOffer !== null && !updateOffer.required
    readonly property bool bannerShown: !failed && !regionNeeded
                                        && ((optionalOffer && updateBanner !== null)
                                            || root.keysMessage.length > 0 || root.dataReadOnly)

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

    // The failure page and the first run load from their files when shown, so that a normal
    // start compiles neither.
    Loader {
        id: page
        anchors.fill: parent
        readonly property string file: app.failed ? "StartupFailurePage.qml"
                                                  : app.regionNeeded
                                                    ? "onboarding/PricingRegionDialog.qml" : ""
        property string loaded: ""

        function show() {
            if (loaded === file)
                return;
            loaded = file;
            if (file === "StartupFailurePage.qml")
                setSource(file, { message: app.startupFailure });
            else if (file.length > 0)
                // A blank page under the first run.
                setSource(file, {
                              objectName: "firstRun",
                              onboarding: app.onboarding,
                              hasCamera: app.onboarding.hasCamera
                          });
            else
                source = "";
        }

        onFileChanged: show()
        Component.onCompleted: show()

        Connections {
            target: page.file === "onboarding/PricingRegionDialog.qml" ? page.item : null
            function onChoose(market) {
                app.onboarding.choose(market);
            }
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

    // From its file, when an update is required: its dialog's module loads only then.
    Loader {
        active: app.updateOffer !== null && app.updateOffer.required
        source: "update/RequiredUpdateDialog.qml"
        onLoaded: {
            item.objectName = "requiredUpdate";
            item.noBrowser = Qt.binding(() => app.updateNoBrowser);
            item.update.connect(() => app.updates.update());
        }
    }
}
