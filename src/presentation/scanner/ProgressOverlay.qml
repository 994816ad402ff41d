import QtQuick
import Cartavo

// A scan under way: a spinner and `text` in white on a rounded black panel, centred in its parent.
Rectangle {
    id: overlay

    property string text: ""

    anchors.centerIn: parent
    width: column.implicitWidth + 48
    height: column.implicitHeight + 48
    radius: 12
    color: Qt.rgba(0, 0, 0, 0.7)

    Accessible.role: Accessible.StatusBar
    Accessible.name: text

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 12

        // The style's spinner, made when first shown.
        FirstUseLoader {
            anchors.horizontalCenter: parent.horizontalCenter
            needed: overlay.visible
            source: "../components/StyleBusyIndicator.qml"
            onLoaded: {
                item.running = Qt.binding(() => overlay.visible);
                item.palette.dark = "white";
            }
        }
        ThemeText {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            wrapMode: Text.NoWrap
            text: overlay.text
        }
    }
}
