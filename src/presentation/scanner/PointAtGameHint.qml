import QtQuick
import Cartavo

// "Point at a retro game…" in white on a rounded translucent black label.
Rectangle {
    id: hint

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    radius: 8
    color: Qt.rgba(0, 0, 0, 0.5)

    ThemeText {
        id: label
        x: 12
        y: 6
        width: Math.min(implicitWidth, hint.width - 24)
        textStyle: Theme.type.bodyMedium
        color: "white"
        text: Texts.scan.pointAtGame
    }
}
