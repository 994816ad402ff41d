import QtQuick
import Qt5Compat.GraphicalEffects
import Cartavo

// The frame of the small picture at the start of a list row: its content is clipped to a
// rounded rectangle of `radius` and casts a soft shadow of 3 px elevation around it. The caller
// sizes it; the content fills it.
//
//   ListThumbnail {
//       width: 56; height: 56
//       ScanPicture { anchors.fill: parent; imageUri: scan.imageUri; ... }
//   }
Item {
    id: thumbnail

    property real radius: Theme.shapes.small
    default property alias content: clipped.data

    Rectangle {
        id: outline
        anchors.fill: parent
        radius: thumbnail.radius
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
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: thumbnail.radius
        visible: false
    }
    Item {
        id: clipped
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: mask
        }
    }
}
