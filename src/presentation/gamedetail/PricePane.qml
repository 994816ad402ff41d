import QtQuick
import Cartavo

// The side pane of a two-pane window: the price page the navigation host places in `page`, or,
// without one, the invitation to pick a game. A divider separates it from the first pane.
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
    PickAGame {
        visible: !pane.hasPage
        anchors.fill: pageBox
    }
}
