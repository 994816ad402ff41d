import QtQuick
import Cartavo

// The side pane of a two-pane window: the price page the navigation host places in `page`, or,
// without one, the empty state that asks for a game. A divider separates it from the first pane.
Rectangle {
    id: pane

    // Whether a price page is placed in `page`.
    property bool hasPage: false
    readonly property Item page: pageBox

    color: Theme.colors.surface

    Rectangle {
        id: divider
        width: 1
        height: parent.height
        color: Theme.colors.outlineVariant
    }
    Item {
        id: pageBox
        anchors.fill: parent
        anchors.leftMargin: divider.width
    }
    Column {
        visible: !pane.hasPage
        anchors.centerIn: pageBox
        width: Math.min(pageBox.width - 48, 360)
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 48
            source: Drawables.ic_gamepad
            color: Theme.colors.onSurfaceVariant
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.bodyLarge
            color: Theme.colors.onSurfaceVariant
            text: Texts.price.pickAGame
        }
    }
}
