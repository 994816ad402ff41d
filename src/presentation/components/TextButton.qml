import QtQuick
import Cartavo

// The Material 3 text button: a label in the primary colour on a 40 px pill that shows a state
// layer when hovered, pressed or focused. Reachable by Tab; Space or Enter clicks it.
ButtonBase {
    id: button

    implicitWidth: Math.max(48, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: 12
    rightPadding: 12
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.38

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: ThemeText {
        text: button.text
        textStyle: Theme.type.labelLarge
        color: button.enabled ? Theme.colors.primary : Theme.colors.onSurface
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    background: Item {
        implicitHeight: 40
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            clip: true
            StateLayer {
                radius: parent.radius
                color: Theme.colors.primary
                hovered: button.hovered
                pressed: button.pressed
                focused: button.visualFocus
            }
        }
        FocusRing {
            controlRadius: button.height / 2
            visible: button.visualFocus
        }
    }
}
