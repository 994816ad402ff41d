import QtQuick
import QtQuick.Controls
import Cartavo

// The torch's switch: a 48 px circle, white with a black lit bulb while `on`, half-transparent
// black with a white bulb while off. A tap asks for the other state; the look follows `on`.
AbstractButton {
    id: light

    property bool on: false

    signal change(bool wanted)

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.name: Texts.scan.light
    onClicked: change(!on)

    background: Rectangle {
        radius: width / 2
        color: light.on ? "white" : Qt.rgba(0, 0, 0, 0.5)
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            source: light.on ? Drawables.ic_light_on : Drawables.ic_light_off
            color: light.on ? "black" : "white"
        }
    }
}
