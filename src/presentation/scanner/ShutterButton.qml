import QtQuick
import QtQuick.Controls
import Cartavo

// The shutter: a white ring with a white disc inside, 76 across; the camera picture shows in
// the gap between them.
AbstractButton {
    id: shutter

    implicitWidth: 76
    implicitHeight: 76
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: Texts.scan.capture
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: width / 2
        color: "transparent"
        border.width: 4
        border.color: "white"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            radius: width / 2
            color: "white"
            opacity: shutter.pressed ? 0.7 : 1
        }
    }
}
