import QtQuick
import Cartavo

// The running lot: games, total and "View ›"; with an asking price a second line with the
// margin, in the error colour when the payout stays below the asking price. Opens the lot.
ButtonBase {
    id: bar

    property string firstLine: ""
    property string askingLine: ""
    property bool marginNegative: false

    implicitWidth: Math.max(first.implicitWidth, second.implicitWidth) + 32
    implicitHeight: column.implicitHeight + 20
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: askingLine.length > 0 ? firstLine + ", " + askingLine : firstLine

    background: Rectangle {
        radius: 24
        color: Theme.colors.primaryContainer
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.colors.onPrimaryContainer
            opacity: bar.pressed ? 0.12 : bar.hovered || bar.visualFocus ? 0.08 : 0
        }
    }
    contentItem: Item {
        Column {
            id: column
            x: 16
            y: 10
            width: bar.width - 32
            ThemeText {
                id: first
                width: parent.width
                textStyle: Theme.type.titleSmall
                color: Theme.colors.onPrimaryContainer
                horizontalAlignment: Text.AlignHCenter
                text: bar.firstLine
            }
            ThemeText {
                id: second
                visible: bar.askingLine.length > 0
                width: parent.width
                textStyle: Theme.type.labelMedium
                color: bar.marginNegative ? Theme.colors.error : Theme.colors.onPrimaryContainer
                horizontalAlignment: Text.AlignHCenter
                text: bar.askingLine
            }
        }
    }
}
