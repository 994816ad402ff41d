import QtQuick
import Cartavo

// The frame of the small picture at the start of a list row: its content is clipped to a
// rounded rectangle of `radius` and casts a soft shadow of 3 px elevation around it. The caller
// sizes it; the content fills it.
//
//   ListThumbnail {
//       width: 56; height: 56
//       ScanPicture { anchors.fill: parent; imageUri: scan.imageUri; ... }
//   }
//
// The shadow and the mask are files of their own, named by url rather than by type, so that
// compiling this file (with every row that uses it) does not load the graphical effects: they
// load with the first thumbnail made.
Item {
    id: thumbnail

    property real radius: Theme.shapes.small
    default property alias content: clipped.data

    Loader {
        id: shadow
        anchors.fill: parent
        source: "ThumbnailShadow.qml"
    }
    Binding {
        target: shadow.item
        property: "radius"
        value: thumbnail.radius
        when: shadow.status === Loader.Ready
    }
    Item {
        id: clipped
        anchors.fill: parent
        layer.enabled: true
        // Parented to the thumbnail, which keeps it for as long as its layer uses it.
        layer.effect: Qt.createComponent("ThumbnailMask.qml", Component.PreferSynchronous,
                                         thumbnail)
    }
}
