import QtQuick
import QtQuick.Controls
import Cartavo

// A capture control beside the shutter: a 56 px rounded tile with `content`, its one-line label
// under it (wider labels stand out on both sides), read by screen readers as `description`.
AbstractButton {
    id: button

    property string label: ""
    property string description: ""
    default property alias content: tile.data

    implicitWidth: 72
    implicitHeight: 56 + 4 + caption.implicitHeight
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: description
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Rectangle {
        id: tile
        width: 56
        height: 56
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.35)
        border.width: 2
        border.color: Qt.rgba(1, 1, 1, 0.9)
        clip: true
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: button.pressed ? 0.2 : button.hovered || button.visualFocus ? 0.1 : 0
        }
    }
    Text {
        id: caption
        anchors.top: tile.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        color: "white"
        font: Theme.type.labelSmall.font
        wrapMode: Text.NoWrap
        text: button.label
        Accessible.ignored: true
    }
}
