import QtQuick
import Qt5Compat.GraphicalEffects

// The layer effect that clips ListThumbnail's content to a rounded rectangle of the thumbnail's
// `radius`. A file of its own, made with the first thumbnail, so that the shader effects load
// then and not at start.
OpacityMask {
    id: effect

    // A layer puts its effect beside the layered item: in the thumbnail.
    readonly property real cornerRadius: parent && parent.radius !== undefined ? parent.radius : 0

    maskSource: mask

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: effect.cornerRadius
        visible: false
    }
}
