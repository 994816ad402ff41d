import QtQuick
import Cartavo

// The row that opens and closes the explanation of a suggested price: "How this was worked out"
// and an arrow that points up while it is open. A tap emits `toggled`.
ButtonBase {
    id: row

    property bool expanded: false
    property color contentColor: Theme.colors.onPrimaryContainer

    signal toggled

    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: Texts.price.howWorkedOut
    onClicked: toggled()

    background: Rectangle {
        radius: Theme.shapes.small
        color: "transparent"
        clip: true
        StateLayer {
            radius: parent.radius
            color: row.contentColor
            hovered: row.hovered
            pressed: row.pressed
            focused: row.visualFocus
        }
        FocusRing {
            controlRadius: parent.radius
            visible: row.visualFocus
        }
    }
    contentItem: Item {
        ThemeText {
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.type.labelLarge
            color: row.contentColor
            text: Texts.price.howWorkedOut
        }
        AppIcon {
            id: arrow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            source: Drawables.ic_expand
            color: row.contentColor
            rotation: row.expanded ? 180 : 0
        }
    }
}
