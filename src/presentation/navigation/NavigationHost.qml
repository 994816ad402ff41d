import QtQuick
import Cartavo

// Shows a list of pages of the navigator (normally its back stack), keeping one live item per
// page the navigator holds, on any stack: a page hidden beneath another or on a tab that is not
// current keeps its state (typed texts, scroll positions) until it leaves its stack. A price page
// on top is shown in a bottom sheet over the page beneath it; dismissing the sheet goes back.
// The page named by `paneKey` is shown in `paneContainer` instead (the side pane).
Item {
    id: host

    required property NavigatorModel navigator
    // The pages to show, bottom first, as NavigatorModel.backStack gives them.
    property var shown: navigator.backStack
    // The price page on top is shown in the side pane.
    property bool priceInSidePane: false
    // The scan whose price page the side pane shows, for the pages' lists to mark; undefined
    // when there is none.
    property var priceInPane: undefined
    property var paneKey: -1
    property Item paneContainer: null
    // The window's scanner (null: the Scan tab keeps its placeholder).
    property ScannerViewModel scannerViewModel: null
    // The window's title search (null: the Search tab keeps its placeholder).
    property LookUpViewModel lookUpViewModel: null
    // Pages the embedding screen shows itself ("Apps"): a function of the kind giving a component,
    // a file loaded when the page is first shown ({ source: url, properties: the initial
    // properties of its item, if any }), or nothing to leave the page to the host.
    property var entryProvider: function (kind) {
        return undefined;
    }
    // The component that shows a page of a kind ("Settings"): the embedder's, else the price page
    // for a scan, the scanner or the title search once it has its view model, its screen where
    // one exists (`screens`), else a Destination.
    function entryFor(kind) {
        const given = entryProvider(kind);
        if (given)
            return given;
        if (kind === "ScannedGameDetail")
            return screenOf("../gamedetail/GameDetailScreen.qml");
        // Made with its view model, which its bindings read as it is made.
        if (kind === "Scanner" && host.scannerViewModel !== null)
            return {
                "source": "../scanner/ScannerScreen.qml",
                "properties": {
                    "objectName": "scannerScreen",
                    "viewModel": host.scannerViewModel
                }
            };
        if (kind === "LookUp" && host.lookUpViewModel !== null)
            return screenOf("../search/LookUpScreen.qml");
        return screens[kind] !== undefined ? screenOf(screens[kind]) : destination;
    }
    // A screen's component, or its file: a file is loaded only when its screen is first shown,
    // so that start-up loads the types of the screens it shows and no others.
    readonly property var screens: ({
            "Settings": "../settings/SettingsScreen.qml",
            "Own": "../collection/OwnScreen.qml",
            "RecentScans": "../recent/RecentScansScreen.qml",
            "LotSummary": "../lot/LotSummaryScreen.qml"
        })
    property var loadedScreens: ({})
    // Parented to the host, so that they go with it: left to the JavaScript heap, a collection
    // after the window has gone only schedules their deletion, for an event loop that has ended.
    function screenOf(screen) {
        if (typeof screen !== "string")
            return screen;
        if (loadedScreens[screen] === undefined)
            loadedScreens[screen] = Qt.createComponent(screen, Component.PreferSynchronous, host);
        return loadedScreens[screen];
    }
    // The sheet, where the back gesture's keys still count.
    readonly property Item sheetContent: sheet ? sheet.sheetItem : null

    readonly property var topEntry: shown.length > 0 ? shown[shown.length - 1] : null
    readonly property bool sheetOnTop: topEntry !== null && topEntry.kind === "ScannedGameDetail"
    readonly property var sheetKey: sheetOnTop ? topEntry.key : -1
    // The page drawn in the host: the top one, or the one beneath the sheet.
    readonly property var pageKey: {
        if (!sheetOnTop)
            return topEntry !== null ? topEntry.key : -1;
        return shown.length >= 2 ? shown[shown.length - 2].key : -1;
    }

    // The file of an entry as entryFor gives it, with its item's initial properties; null for a
    // component or nothing.
    function fileOf(entry) {
        if (entry === null || entry === undefined || !entry.hasOwnProperty("source"))
            return null;
        return {
            "source": String(entry.source),
            "properties": entry.properties !== undefined ? entry.properties : {}
        };
    }

    function placeFor(key, holder) {
        if (key === sheetKey)
            return sheetBox;
        if (key === paneKey && paneContainer !== null)
            return paneContainer;
        return holder;
    }

    Component {
        id: destination
        Destination {}
    }

    Repeater {
        model: host.navigator

        delegate: Item {
            id: holder

            required property var key
            required property string kind
            required property string screen
            required property var scannedGameId

            width: host.width
            height: host.height
            visible: key === host.pageKey

            // A tab's root is built when it is first drawn (its tab first chosen), so that
            // start-up builds only the tab it shows; from then on it lives as long as its entry.
            // Pages opened later are built at once.
            readonly property bool tabRoot: ["Scanner", "LookUp", "Own"].indexOf(kind) >= 0
            readonly property bool drawn: key === host.pageKey || key === host.sheetKey
                                          || (key === host.paneKey && host.paneContainer !== null)
            property bool reached: false
            onDrawnChanged: {
                if (drawn)
                    reached = true;
            }

            Loader {
                id: page
                parent: host.placeFor(holder.key, holder)
                anchors.fill: parent
                active: holder.drawn || holder.reached || !holder.tabRoot
                // Not asked before, as asking loads the screen's file.
                readonly property var entry: active ? host.entryFor(holder.kind) : null
                // A file is loaded again only when another is given: the entry is asked again
                // whenever what it reads changes.
                property string shownFile: ""
                function showEntry() {
                    const file = host.fileOf(entry);
                    if (file === null) {
                        shownFile = "";
                        sourceComponent = entry;
                    } else if (file.source !== shownFile) {
                        shownFile = file.source;
                        setSource(file.source, file.properties);
                    }
                }
                onEntryChanged: showEntry()
                Component.onCompleted: showEntry()

                Binding {
                    target: page.item
                    property: "navigator"
                    value: host.navigator
                    when: page.status === Loader.Ready
                }
                Binding {
                    target: page.item
                    property: "kind"
                    value: holder.kind
                    when: page.status === Loader.Ready
                }
                Binding {
                    target: page.item
                    property: "scannedGameId"
                    value: holder.scannedGameId
                    when: page.status === Loader.Ready
                }
                Binding {
                    target: page.item
                    property: "priceInPane"
                    value: host.priceInPane
                    when: page.status === Loader.Ready
                }
                // The title search, from its file, with the window's view models.
                readonly property bool lookUp: page.status === Loader.Ready && holder.kind === "LookUp"
                                               && host.lookUpViewModel !== null
                Binding {
                    target: page.item
                    property: "objectName"
                    value: "lookUpScreen"
                    when: page.lookUp
                }
                Binding {
                    target: page.item
                    property: "viewModel"
                    value: host.lookUpViewModel
                    when: page.lookUp
                }
                Binding {
                    target: page.item
                    property: "scannerViewModel"
                    value: host.scannerViewModel
                    when: page.lookUp
                }
                Binding {
                    target: page.item
                    property: "viewModel"
                    value: host.scannerViewModel
                    when: page.status === Loader.Ready && page.shownFile.length > 0
                          && holder.kind === "Scanner"
                }
                // The lot page closes itself by its key when its lot has ended.
                Binding {
                    target: page.item
                    property: "pageKey"
                    value: holder.key
                    when: page.status === Loader.Ready && holder.kind === "LotSummary"
                }
                // A price page in the side pane has a top bar with its close button.
                Binding {
                    target: page.item
                    property: "inSidePane"
                    value: holder.key === host.paneKey && host.paneContainer !== null
                    when: page.status === Loader.Ready && holder.kind === "ScannedGameDetail"
                }
            }
        }
    }

    WindowDrawn {
        id: firstFrame
    }

    // Made hidden right after the first frame, so that opening a price page does not wait for
    // it and its module (Qt Quick Templates) loads after start-up; or when first shown, if that
    // comes sooner.
    FirstUseLoader {
        id: sheetLoader
        needed: host.sheetOnTop || firstFrame.drawn
        source: "BottomSheet.qml"
        onLoaded: {
            item.objectName = "priceSheet";
            item.showing = Qt.binding(() => host.sheetKey !== -1);
            item.content.push(sheetBox);
        }
    }
    readonly property var sheet: sheetLoader.item
    Connections {
        target: sheetLoader.item
        function onDismissed() {
            // Dragged away or tapped outside: the price page is still on top.
            if (host.sheetKey !== -1)
                host.navigator.goBack();
        }
    }
    // The sheet's page goes here; it is the sheet's from its loading on.
    Item {
        id: sheetBox
        anchors.fill: parent
        visible: host.sheet !== null
    }
}
