import QtQuick
import Cartavo

// The small picture of one scan in lists and strips. A scan with a photo shows the photo,
// filling the area and cropped, and nothing else. A scan without one shows a gamepad icon on
// `surfaceColor` and, once the cover look-up has found one, the game's cover over it. It has no
// size or shape of its own: the caller gives both (ListThumbnail clips and shadows it). No
// description for screen readers: the row around it names the game.
//
//   ScanPicture { anchors.fill: parent; imageUri: scan.imageUri; gameTitle: scan.title;
//                 gamePlatform: scan.platform }
Item {
    id: picture

    // The address of the scan's own photo (a file URL), or empty for a scan without one.
    property string imageUri: ""
    // The recognised game, whose cover shows when there is no photo.
    property string gameTitle: ""
    property string gamePlatform: ""
    property color surfaceColor: Theme.colors.surfaceVariant
    property color iconColor: Theme.colors.onSurfaceVariant

    readonly property bool hasPhoto: imageUri.length > 0
    readonly property alias coverAddress: cover.address

    Accessible.ignored: true

    Image {
        anchors.fill: parent
        visible: picture.hasPhoto
        source: picture.hasPhoto ? ImageSources.of(picture.imageUri) : ""
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio),
                            Math.ceil(height * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
    }

    GamePicture {
        anchors.fill: parent
        visible: !picture.hasPhoto
        source: picture.hasPhoto ? "" : cover.source
        surfaceColor: picture.surfaceColor
        iconColor: picture.iconColor
    }

    CoverAddress {
        id: cover
        title: picture.gameTitle
        platform: picture.gamePlatform
        active: !picture.hasPhoto
    }
}
