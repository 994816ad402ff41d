import QtQuick
import Cartavo

// The last row of the title search's hits: pricing the title as typed, in the primary colour.
ButtonBase {
    id: row

    objectName: "asTyped"
    implicitHeight: Math.max(56, label.implicitHeight + 16)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        color: Theme.colors.surface
        StateLayer {
            hovered: row.hovered
            pressed: row.pressed
            focused: row.visualFocus
        }
    }
    contentItem: Item {
        ThemeText {
            id: label
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.type.bodyLarge
            color: Theme.colors.primary
            text: row.text
        }
    }
}
