import QtQuick
import Cartavo

// The page of one destination as it stands until its screen is built: the screen's top app bar
// with its title (the wordmark on the tab roots), its back button and its actions, over the
// background. The navigation host sets the first four properties.
Rectangle {
    id: page

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined

    readonly property bool tabRoot: kind === "Scanner" || kind === "LookUp" || kind === "Own"
    readonly property bool hasActions: tabRoot || kind === "RecentScans"
    readonly property string title: {
        switch (kind) {
        case "Scanner":
            return Texts.components.scanTab;
        case "LookUp":
            return Texts.components.lookUpTab;
        case "Own":
            return Texts.components.ownTab;
        case "RecentScans":
            return Texts.scan.recentScans;
        case "Settings":
            return Texts.common.settings;
        case "Apps":
            return Texts.common.apps;
        case "About":
            return Texts.common.about;
        case "LotSummary":
            return Texts.own.currentLot;
        case "ScannedGameDetail":
            return Texts.price.title;
        }
        return "";
    }

    color: kind === "ScannedGameDetail" ? "transparent" : Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Item {
        id: topBar
        width: parent.width
        height: 64

        BackButton {
            id: back
            visible: !page.tabRoot && page.kind !== "ScannedGameDetail"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            onClicked: page.navigator.goBack()
        }
        // The price page closes rather than goes back.
        ActionIcon {
            visible: page.kind === "ScannedGameDetail"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            appBarAction: AppBarAction {
                label: Texts.common.close
                icon: Drawables.ic_close
                onTriggered: page.navigator.goBack()
            }
        }
        AppTitle {
            visible: page.tabRoot
            x: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        ThemeText {
            visible: !page.tabRoot
            x: 56
            anchors.verticalCenter: parent.verticalCenter
            width: actions.visible ? actions.x - x - 8 : parent.width - x - 16
            textStyle: Theme.type.titleLarge
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: page.title
        }
        AppBarActions {
            id: actions
            visible: page.hasActions
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            navigator: page.navigator
            title: page.tabRoot ? undefined : page.title
            hasBackButton: !page.tabRoot
            maxWidth: topBar.width
        }
    }

    // The tab roots name their tab under the wordmark.
    ThemeText {
        visible: page.tabRoot
        anchors.top: topBar.bottom
        anchors.topMargin: 8
        x: 16
        width: parent.width - 32
        textStyle: Theme.type.headlineSmall
        text: page.title
    }
}
