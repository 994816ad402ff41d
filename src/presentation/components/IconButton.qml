import QtQuick
import Cartavo

// The Material 3 standard icon button: one of the app's icons (`iconSource`, a Drawables url) in a
// 40 px state layer within a 48 px target. `description` is its accessible name and tooltip-free
// label; `color` tints the icon.
ButtonBase {
    id: button

    property url iconSource
    property string description: ""
    property color color: Theme.colors.onSurfaceVariant

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: description

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            source: button.iconSource
            color: button.color
            opacity: button.enabled ? 1 : 0.38
        }
    }
    background: Item {
        Item {
            anchors.centerIn: parent
            width: 40
            height: 40

            StateLayer {
                radius: 20
                color: button.color
                hovered: button.hovered
                pressed: button.pressed
                focused: button.visualFocus
            }
            FocusRing {
                controlRadius: 20
                visible: button.visualFocus
            }
        }
    }
}
