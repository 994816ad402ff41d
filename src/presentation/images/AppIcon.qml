import QtQuick
import Qt5Compat.GraphicalEffects
import Cartavo

// One of the app's vector icons (a Drawables url), drawn in one colour: by default the
// on-surface colour, like text.
Item {
    id: icon

    property url source
    property color color: Theme.colors.onSurface
    property real size: 24

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        anchors.fill: parent
        source: icon.source
        sourceSize: Qt.size(icon.width, icon.height)
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: false
    }
    ColorOverlay {
        anchors.fill: parent
        source: image
        color: icon.color
    }
}
