import QtQuick
import Cartavo

// A game's picture from `source` (a cover or photo address for the image loader), cropped to
// fill, over a gamepad on `surfaceColor` that shows whenever the picture does not: no address,
// still loading, or one that cannot be loaded (a cover while offline). Every list draws a game
// without a picture alike. No size or shape of its own: the caller gives both.
//
//   GamePicture { anchors.fill: parent; source: ImageSources.of(row.cover) }
Item {
    id: picture

    property url source
    property color surfaceColor: Theme.colors.surfaceVariant
    property color iconColor: Theme.colors.onSurfaceVariant
    readonly property bool loaded: image.status === Image.Ready

    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        color: picture.surfaceColor
    }
    AppIcon {
        objectName: "gamePlaceholder"
        visible: !picture.loaded
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) * 0.45
        height: width
        source: Drawables.ic_gamepad
        color: picture.iconColor
    }
    Image {
        id: image
        anchors.fill: parent
        source: picture.source
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio),
                            Math.ceil(height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
    }
}
