import QtQuick
import Cartavo

// The side arrangement for a phone held sideways: the control column at the end edge on a
// gradient, the hint at the top and, at the bottom start, "Search instead" and the start of a
// lot; while a lot runs neither the hint nor the pill shows.
Item {
    id: overlay

    property scanCard lastScan
    property bool lotRunning: false

    signal capture()
    signal choosePhoto()
    signal searchInstead()
    signal openRecentScans()
    signal startLot()

    anchors.fill: parent

    Rectangle {
        id: side
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 20 + 76 + 16
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
        }
        CameraControlBar {
            x: 20
            width: 76
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            vertical: true
            lastScan: overlay.lastScan
            onCapture: overlay.capture()
            onChoosePhoto: overlay.choosePhoto()
            onOpenRecentScans: overlay.openRecentScans()
        }
    }
    PointAtGameHint {
        visible: !overlay.lotRunning
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        width: Math.min(implicitWidth, overlay.width - 224)
    }
    Column {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 8
        ScanButton {
            look: "camera"
            text: Texts.scan.lookUpInstead
            onClicked: overlay.searchInstead()
        }
        StartLotPill {
            visible: !overlay.lotRunning
            onCamera: true
            onClicked: overlay.startLot()
        }
    }
}
