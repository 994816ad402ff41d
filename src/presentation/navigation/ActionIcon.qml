import QtQuick
import QtQuick.Controls
import Cartavo

// One app bar action as an icon button with its label as tooltip and description.
AbstractButton {
    id: button

    required property AppBarAction appBarAction

    implicitWidth: 48
    implicitHeight: 48
    enabled: appBarAction.enabled
    focusPolicy: Qt.StrongFocus
    Accessible.name: appBarAction.label
    onClicked: appBarAction.triggered()

    ToolTip.visible: (hovered || pressed) && appBarAction.label.length > 0
    ToolTip.delay: 500
    ToolTip.text: appBarAction.label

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
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            source: button.appBarAction.icon
            color: Theme.colors.onSurfaceVariant
            opacity: button.enabled ? 1 : 0.38
        }
    }
}
