import QtQuick
import QtQuick.Templates as T
import Cartavo

// The Material 3 assist chip: a one-line label on a 32 px chip with 8 px corners outlined in
// outline-variant; a label too long for `maximumWidth` ends in an ellipsis. Reachable by Tab.
T.Button {
    id: chip

    property real maximumWidth: 280

    implicitWidth: Math.min(maximumWidth, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 32
    leftPadding: 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    contentItem: ThemeText {
        id: label
        text: chip.text
        textStyle: Theme.type.labelLarge
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    background: Rectangle {
        radius: Theme.shapes.small
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.outlineVariant
        StateLayer {
            radius: parent.radius
            hovered: chip.hovered
            pressed: chip.pressed
            focused: chip.visualFocus
        }
        FocusRing {
            controlRadius: parent.radius
            visible: chip.visualFocus
        }
    }
}
