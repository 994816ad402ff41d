import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cartavo

// No game was identified: the title, the body and the three ways on, on a rounded black panel
// centred in its parent, at most 640 wide with a 24 margin; it scrolls when its parent is too
// short. While `busy` (a typed title is being stored) the ways on wait.
Item {
    id: overlay

    property string title: ""
    property string body: ""
    property string tryAgainLabel: Texts.scan.tryAgain
    property bool busy: false

    signal tryAgain()
    signal fromPhotos()
    signal typeItIn()

    anchors.fill: parent

    Rectangle {
        id: panel
        width: Math.min(640, overlay.width) - 48
        height: Math.min(content.implicitHeight + 48, overlay.height - 48)
        anchors.centerIn: parent
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.75)
        clip: true

        Flickable {
            anchors.fill: parent
            anchors.margins: 24
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content
                width: parent.width
                spacing: 8

                ThemeText {
                    Layout.fillWidth: true
                    textStyle: Theme.type.titleLarge
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    text: overlay.title
                }
                ThemeText {
                    Layout.fillWidth: true
                    textStyle: Theme.type.bodyMedium
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    text: overlay.body
                }
                Flow {
                    id: buttons
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: content.width
                    spacing: 12
                    ScanButton {
                        objectName: "tryAgain"
                        look: "filled"
                        enabled: !overlay.busy
                        text: overlay.tryAgainLabel
                        onClicked: overlay.tryAgain()
                    }
                    ScanButton {
                        objectName: "fromPhotos"
                        look: "tonal"
                        enabled: !overlay.busy
                        text: Texts.scan.fromPhotos
                        onClicked: overlay.fromPhotos()
                    }
                }
                ScanButton {
                    objectName: "typeItIn"
                    Layout.alignment: Qt.AlignHCenter
                    look: "camera"
                    enabled: !overlay.busy
                    text: Texts.scan.typeItIn
                    onClicked: overlay.typeItIn()
                }
            }
        }
    }
}
