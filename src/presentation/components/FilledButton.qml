import QtQuick
import Cartavo

// The Material 3 filled button: a label in on-primary on a 40 px primary pill whose corners
// tighten while it is pressed (the button's shape pair). `tonal` makes it the filled tonal
// button in the secondary container's colours. Reachable by Tab; Space or Enter clicks it.
ButtonBase {
    id: button

    property bool tonal: false

    readonly property color containerColor: tonal ? Theme.colors.secondaryContainer
                                                  : Theme.colors.primary
    readonly property color labelColor: tonal ? Theme.colors.onSecondaryContainer
                                              : Theme.colors.onPrimary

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
        color: button.enabled ? button.labelColor : Theme.colors.onSurface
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
            color: button.enabled ? button.containerColor
                                  : Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g,
                                            Theme.colors.onSurface.b, 0.12)
            Behavior on radius {
                NumberAnimation {
                    duration: Motion.fastSpatial
                    easing.type: Motion.effectsEasing
                }
            }
            StateLayer {
                radius: parent.radius
                color: button.labelColor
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
