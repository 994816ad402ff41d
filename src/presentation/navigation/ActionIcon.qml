import QtQuick
import Cartavo

// One app bar action as an icon button with its label as tooltip and description.
ButtonBase {
    id: button

    required property AppBarAction appBarAction
    // Held down long enough to show the tooltip, as a touch screen's long press does.
    property bool heldDown: false

    implicitWidth: 48
    implicitHeight: 48
    enabled: appBarAction.enabled
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: appBarAction.label
    onClicked: appBarAction.triggered()

    // The tooltip, on a resting pointer or a long press; loaded from its file when first shown.
    FirstUseLoader {
        needed: (button.hovered || button.heldDown) && button.appBarAction.label.length > 0
        source: "ActionToolTip.qml"
        onLoaded: item.button = button
    }
    onPressAndHold: heldDown = true
    onReleased: heldDown = false
    onCanceled: heldDown = false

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
