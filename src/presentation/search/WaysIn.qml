import QtQuick
import Cartavo

// The ways in of the title search on a device without a camera, while nothing is typed: an
// invitation to search or to choose a photo, the photo button and, while no lot runs, the
// start of one (side by side up to 420 wide, else stacked), then the latest scans. Scrolls when
// it does not fit; centred in the area when it does.
Flickable {
    id: ways

    // The scanner's latest scans (rows of RecentScansModel).
    property var recent: null
    property bool lotRunning: false

    signal choosePhoto
    signal startLot
    signal openScan(var scanId)
    signal allScans

    contentHeight: Math.max(height, column.implicitHeight + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        x: 24
        width: ways.width - 48
        y: Math.max(24, (ways.height - implicitHeight) / 2)
        spacing: 8

        ThemeText {
            width: parent.width
            textStyle: Theme.type.titleLarge
            horizontalAlignment: Text.AlignHCenter
            text: Texts.scan.searchOrPhotoTitle
        }
        ThemeText {
            width: parent.width
            textStyle: Theme.type.bodyMedium
            horizontalAlignment: Text.AlignHCenter
            text: Texts.scan.searchOrPhotoBody
        }
        Item {
            width: parent.width
            height: buttons.height + 8

            SideBySideOrStacked {
                id: buttons
                objectName: "waysInButtons"
                y: 8
                width: Math.min(420, parent.width)
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalGap: 12

                FilledButton {
                    objectName: "choosePhoto"
                    text: Texts.scan.choosePhoto
                    onClicked: ways.choosePhoto()
                }
                OutlinedButton {
                    objectName: "startLot"
                    visible: !ways.lotRunning
                    text: Texts.scan.startLot
                    onClicked: ways.startLot()
                }
            }
        }
        Item {
            visible: ways.recent !== null && ways.recent.count > 0
            width: parent.width
            height: visible ? strip.height + 24 : 0

            RecentScansStrip {
                id: strip
                y: 24
                width: parent.width
                scans: ways.recent
                onOpen: scanId => ways.openScan(scanId)
                onAll: ways.allScans()
            }
        }
    }
}
