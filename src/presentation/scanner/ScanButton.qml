import QtQuick
import Cartavo

// The scanner's buttons: a 40 px pill, filled (primary), tonal (secondary container) or outlined,
// or on a camera picture, white on translucent black. Disabled ones fade.
ButtonBase {
    id: button

    // "filled", "tonal", "outlined" or "camera"
    property string look: "filled"

    readonly property color fill: look === "filled" ? Theme.colors.primary
                                  : look === "tonal" ? Theme.colors.secondaryContainer
                                  : look === "camera" ? Qt.rgba(0, 0, 0, 0.5) : "transparent"
    readonly property color ink: look === "filled" ? Theme.colors.onPrimary
                                 : look === "tonal" ? Theme.colors.onSecondaryContainer
                                 : look === "camera" ? "white" : Theme.colors.primary

    implicitWidth: Math.max(64, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: 24
    rightPadding: 24
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.38

    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    contentItem: ThemeText {
        text: button.text
        textStyle: Theme.type.labelLarge
        color: button.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: height / 2
        color: button.fill
        border.width: button.look === "outlined" ? 1 : 0
        border.color: Theme.colors.outline
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.ink
            opacity: button.pressed ? 0.12 : button.hovered || button.visualFocus ? 0.08 : 0
        }
    }
}
