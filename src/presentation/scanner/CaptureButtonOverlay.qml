import QtQuick
import Cartavo

// The bottom arrangement of the capture controls: the hint, the control row (at most 480 wide)
// and "Search instead", on a gradient to black at the bottom of its parent.
Rectangle {
    id: overlay

    property scanCard lastScan

    signal capture()
    signal choosePhoto()
    signal searchInstead()
    signal openRecentScans()

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: column.implicitHeight + 24
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.6) }
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        y: 16
        spacing: 12

        PointAtGameHint {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, column.width)
        }
        CameraControlBar {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(480, column.width)
            lastScan: overlay.lastScan
            onCapture: overlay.capture()
            onChoosePhoto: overlay.choosePhoto()
            onOpenRecentScans: overlay.openRecentScans()
        }
        ScanButton {
            anchors.horizontalCenter: parent.horizontalCenter
            look: "camera"
            text: Texts.scan.lookUpInstead
            onClicked: overlay.searchInstead()
        }
    }
}
