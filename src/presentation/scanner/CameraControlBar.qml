import QtQuick
import Cartavo

// Shutter, photos and recent scans: in a row (recent, shutter, photos from the start edge,
// spaced evenly) or, when `vertical`, a column (photos, shutter, recent from the top, 12 apart).
// Without a last scan an empty 72 px square keeps the shutter in its place.
Item {
    id: bar

    property scanCard lastScan
    property bool vertical: false

    signal openRecentScans()
    signal capture()
    signal choosePhoto()

    implicitWidth: vertical ? 76 : 3 * 76
    implicitHeight: vertical ? photos.implicitHeight + 76 + 72 + 24 : 76

    SideButton {
        id: recent
        objectName: "recentButton"
        visible: bar.lastScan.shown
        label: Texts.scan.recent
        description: Texts.scan.recentScans
        onClicked: bar.openRecentScans()
        x: bar.vertical ? (bar.width - width) / 2 : (bar.width - 3 * 72) / 4
        y: bar.vertical ? shutter.y + shutter.height + 12 : (bar.height - 56) / 2

        ScanPicture {
            anchors.fill: parent
            imageUri: bar.lastScan.imageUri
            gameTitle: bar.lastScan.title
            gamePlatform: bar.lastScan.platform
            surfaceColor: "transparent"
            iconColor: "white"
        }
    }
    ShutterButton {
        id: shutter
        objectName: "shutter"
        x: (bar.width - width) / 2
        y: bar.vertical ? photos.y + photos.height + 12 : (bar.height - height) / 2
        onClicked: bar.capture()
    }
    SideButton {
        id: photos
        objectName: "photosButton"
        label: Texts.scan.photos
        description: Texts.scan.fromPhotos
        onClicked: bar.choosePhoto()
        x: bar.vertical ? (bar.width - width) / 2 : bar.width - 72 - (bar.width - 3 * 72) / 4
        y: bar.vertical ? (bar.height - implicitHeight - 76 - 72 - 24) / 2 : (bar.height - 56) / 2

        AppIcon {
            anchors.centerIn: parent
            source: Drawables.ic_photo
            color: "white"
            size: 28
        }
    }
}
