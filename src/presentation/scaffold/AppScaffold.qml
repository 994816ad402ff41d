import QtQuick
import Cartavo

// The frame around every screen. Narrow windows show the screens above the navigation bar;
// from the rail width on, the rail stands at the start edge, collapsed or expanded, and two
// panes show when they fit (Adaptive.appLayout, with the folds the host reported). The screens
// are one block that moves between the frames, so a change of frame keeps every page's state.
// The optional `banner` stands above the bar, or at the bottom of the content beside the rail;
// it hides while a page lies over the tabs, with the bar. The back gesture goes back.
Rectangle {
    id: scaffold

    required property NavigatorModel navigator
    property Component banner: null
    property alias entryProvider: screens.entryProvider
    // The window's scanner view model; the engine's when the window has none.
    property alias scannerViewModel: screens.scannerViewModel
    // The window's title search; null keeps the Search tab's placeholder.
    property alias lookUpViewModel: screens.lookUpViewModel

    readonly property appLayout layout: Adaptive.appLayout(width, Adaptive.folds)
    readonly property bool rail: layout.rail

    color: Theme.colors.background

    Item {
        id: barFrame
        anchors.fill: parent
        visible: !scaffold.rail

        Item {
            id: barContent
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: scaffold.navigator.isModalActive ? parent.bottom : barColumn.top
        }
        Column {
            id: barColumn
            objectName: "navigationBar"
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !scaffold.navigator.isModalActive

            Loader {
                width: parent.width
                active: scaffold.banner !== null
                sourceComponent: scaffold.banner
            }
            NavigationBar {
                width: parent.width
                navigator: scaffold.navigator
                // Each label has its share of the whole window's width.
                labelSpace: (scaffold.Window.width > 0 ? scaffold.Window.width : scaffold.width)
                            / Math.max(scaffold.navigator.tabs.length, 1)
            }
        }
    }

    Item {
        id: railFrame
        anchors.fill: parent
        visible: scaffold.rail
        onVisibleChanged: {
            if (visible)
                navigationRail.reset();
        }

        NavigationRail {
            id: navigationRail
            objectName: "navigationRail"
            height: parent.height
            visible: !scaffold.navigator.isPageOpen
            navigator: scaffold.navigator
            expanded: scaffold.layout.railExpanded
        }
        Item {
            id: railContent
            x: navigationRail.visible ? navigationRail.width : 0
            width: parent.width - x
            anchors.top: parent.top
            anchors.bottom: railBanner.active ? railBanner.top : parent.bottom
        }
        Loader {
            id: railBanner
            x: railContent.x
            width: railContent.width
            anchors.bottom: parent.bottom
            active: scaffold.banner !== null && !scaffold.navigator.isPageOpen
            sourceComponent: scaffold.banner
        }
    }

    Screens {
        id: screens
        parent: scaffold.rail ? railContent : barContent
        anchors.fill: parent
        navigator: scaffold.navigator
        twoPane: scaffold.layout.twoPane
        folds: Adaptive.folds
    }

    BackGesture {
        ownItems: screens.sheetContent ? [screens.sheetContent] : []
        onActivated: scaffold.navigator.goBack()
    }
}
