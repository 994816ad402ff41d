import QtQuick
import Cartavo

// An emoji drawn large (40 px) in the middle of a 96 px badge of primary-container, by default
// the nine-sided cookie. Decoration only: screen readers skip it.
Item {
    id: badge

    property string emoji: ""
    // The badge's outline: any item that fills the badge and has a `color` (a CookieShape by
    // default; a Rectangle with a radius for a rounded square).
    property Component shape: Component {
        CookieShape {}
    }

    implicitWidth: 96
    implicitHeight: 96
    width: 96
    height: 96

    Accessible.ignored: true

    Loader {
        anchors.fill: parent
        sourceComponent: badge.shape
        onLoaded: item.color = Qt.binding(() => Theme.colors.primaryContainer)
    }
    Text {
        anchors.centerIn: parent
        text: badge.emoji
        font.pixelSize: 40
        font.family: "Noto Color Emoji"
        Accessible.ignored: true
    }
}
