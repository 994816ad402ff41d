import QtQuick
import Cartavo

// The Material 3 outlined button: a primary label in a 40 px pill outlined in the outline
// colour, whose corners tighten while it is pressed. Reachable by Tab; Space or Enter clicks it.
ButtonBase {
    id: button

    implicitWidth: Math.max(48, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: 24
    rightPadding: 24
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: ThemeText {
        text: button.text
        textStyle: Theme.type.labelLarge
        color: button.enabled ? Theme.colors.primary : Theme.colors.onSurface
        opacity: button.enabled ? 1 : 0.38
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    background: Item {
        implicitHeight: 40
        Rectangle {
            id: shape
            anchors.fill: parent
            radius: button.pressed ? Theme.shapes.small : height / 2
            color: "transparent"
            border.width: 1
            border.color: button.enabled ? Theme.colors.outline
                                         : Qt.rgba(Theme.colors.onSurface.r,
                                                   Theme.colors.onSurface.g,
                                                   Theme.colors.onSurface.b, 0.12)
            Behavior on radius {
                NumberAnimation {
                    duration: Motion.fastSpatial
                    easing.type: Motion.effectsEasing
                }
            }
            StateLayer {
                radius: parent.radius
                color: Theme.colors.primary
                hovered: button.hovered
                pressed: button.pressed
                focused: button.visualFocus
            }
        }
        FocusRing {
            controlRadius: shape.radius
            visible: button.visualFocus
        }
    }
}
