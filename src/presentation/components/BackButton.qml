import QtQuick
import Cartavo

// The back arrow at the top of a page: a standard 40 px icon button in a 48 px target whose
// click emits `clicked`. Its accessible name is the active language's "Back".
ButtonBase {
    id: button

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: Texts.common.back

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            source: Drawables.ic_arrow_back
            color: Theme.colors.onSurfaceVariant
        }
    }
    background: Item {
        Item {
            anchors.centerIn: parent
            width: 40
            height: 40

            StateLayer {
                radius: 20
                color: Theme.colors.onSurfaceVariant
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
