import QtQuick
import QtQuick.Controls
import Cartavo

// "Start lot" with a plus on a pill: translucent black with a thin white border over the camera
// picture (`onCamera`), the secondary container on a screen.
AbstractButton {
    id: pill

    property bool onCamera: false
    readonly property color ink: onCamera ? "white" : Theme.colors.onSecondaryContainer

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: Texts.scan.startLot
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 24
        color: pill.onCamera ? Qt.rgba(0, 0, 0, 0.5) : Theme.colors.secondaryContainer
        border.width: pill.onCamera ? 1 : 0
        border.color: Qt.rgba(1, 1, 1, 0.7)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: pill.ink
            opacity: pill.pressed ? 0.12 : pill.hovered || pill.visualFocus ? 0.08 : 0
        }
    }
    contentItem: Item {
        Row {
            id: row
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                source: Drawables.ic_add
                color: pill.ink
                size: 18
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.type.labelLarge
                color: pill.ink
                wrapMode: Text.NoWrap
                text: Texts.scan.startLot
            }
        }
    }
}
