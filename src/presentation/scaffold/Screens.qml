import QtQuick
import Cartavo

// What each frame shows in its content area: the navigator's back stack in one pane, or, when
// two panes fit, the stack in the first pane and in the second the price page on top of it (the
// empty price pane when a list of games is on top). Another page on top fills the width.
Item {
    id: screens

    required property NavigatorModel navigator
    property bool twoPane: false
    property var folds: []
    property alias entryProvider: host.entryProvider
    property alias scannerViewModel: host.scannerViewModel
    property alias lookUpViewModel: host.lookUpViewModel

    readonly property Item sheetContent: host.sheetContent
    readonly property var stack: navigator.backStack
    readonly property var topEntry: stack[stack.length - 1]
    readonly property bool priceInSidePane: twoPane && topEntry.kind === "ScannedGameDetail"
    readonly property bool secondPane: twoPane && (priceInSidePane || topEntry.listsGames)

    TwoPane {
        id: panes
        anchors.fill: parent
        folds: screens.folds
        first: firstPane
        second: screens.secondPane ? pricePane : null

        Item {
            id: firstPane

            NavigationHost {
                id: host
                anchors.fill: parent
                navigator: screens.navigator
                shown: screens.priceInSidePane ? screens.stack.slice(0, -1) : screens.stack
                priceInSidePane: screens.priceInSidePane
                priceInPane: screens.priceInSidePane ? screens.topEntry.scannedGameId : undefined
                paneKey: screens.priceInSidePane ? screens.topEntry.key : -1
                paneContainer: pricePane.item !== null ? pricePane.item.page : null
            }
        }
        // The side pane is loaded from its file when two panes first show.
        FirstUseLoader {
            id: pricePane
            visible: screens.secondPane
            needed: screens.secondPane
            source: "../gamedetail/PricePane.qml"
            onLoaded: item.hasPage = Qt.binding(() => screens.priceInSidePane)
        }
    }
}
