import QtQuick
import Qt5Compat.GraphicalEffects
import Cartavo

// ListThumbnail's soft shadow of 3 px elevation around a rounded rectangle of `radius`. A file of
// its own, loaded with the first thumbnail, so that the shader effects load then and not at start.
Item {
    id: shadow

    property real radius: 0

    Rectangle {
        id: outline
        anchors.fill: parent
        radius: shadow.radius
        color: Theme.colors.surfaceVariant
        visible: false
    }
    DropShadow {
        anchors.fill: parent
        source: outline
        transparentBorder: true
        horizontalOffset: 0
        verticalOffset: 1.5
        radius: 6
        samples: 13
        color: Qt.rgba(0, 0, 0, 0.35)
    }
}
