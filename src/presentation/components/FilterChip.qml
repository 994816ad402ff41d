import QtQuick
import Cartavo

// The Material 3 filter chip without icons: a 32 px rounded label, outlined while not
// selected and filled with the secondary container while `selected`. Reachable by Tab; Space or
// Enter clicks it.
ButtonBase {
    id: chip

    property bool selected: false

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    checkable: false

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.name: text

    background: Rectangle {
        radius: Theme.shapes.small
        color: chip.selected ? Theme.colors.secondaryContainer : "transparent"
        border.width: chip.selected ? 0 : 1
        border.color: Theme.colors.outline

        StateLayer {
            anchors.fill: parent
            radius: parent.radius
            color: chip.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
            hovered: chip.hovered
            pressed: chip.pressed
            focused: chip.visualFocus
        }
    }
    contentItem: ThemeText {
        text: chip.text
        textStyle: Theme.type.labelLarge
        color: chip.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
    }
}
