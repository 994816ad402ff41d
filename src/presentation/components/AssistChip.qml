import QtQuick
import Cartavo

// The Material 3 assist chip: a one-line label on a 32 px chip with 8 px corners outlined in
// outline-variant; a label too long for `maximumWidth` ends in an ellipsis. `trailingIcon` (a
// Drawables url) stands 18 px big after the label. Reachable by Tab.
ButtonBase {
    id: chip

    property real maximumWidth: 280
    property url trailingIcon: ""

    readonly property bool hasTrailingIcon: trailingIcon.toString().length > 0

    implicitWidth: Math.min(maximumWidth, label.implicitWidth + (hasTrailingIcon ? 8 + 18 : 0)
                                          + leftPadding + rightPadding)
    implicitHeight: 32
    leftPadding: 16
    rightPadding: hasTrailingIcon ? 8 : 16
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Item {
        ThemeText {
            id: label
            width: parent.width - (chip.hasTrailingIcon ? 8 + 18 : 0)
            height: parent.height
            text: chip.text
            textStyle: Theme.type.labelLarge
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppIcon {
            visible: chip.hasTrailingIcon
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            source: chip.trailingIcon
            color: Theme.colors.onSurfaceVariant
        }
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
