import QtQuick
import QtQuick.Controls
import Cartavo

// An app's icon, 48 square: the picture from its address with a ring while it loads; without
// an address, or when it cannot be fetched, a tile with the title's first letter.
Item {
    id: icon

    property string source: ""
    property string title: ""
    // "Loading", "Loaded" or "Failed"; a new address starts again.
    readonly property string load: source.length === 0 || picture.status === Image.Error
                                   ? "Failed"
                                   : picture.status === Image.Ready ? "Loaded" : "Loading"

    implicitWidth: 48
    implicitHeight: 48

    Image {
        id: picture
        anchors.fill: parent
        visible: icon.load === "Loaded"
        source: icon.source
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: 96
        sourceSize.height: 96
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: icon.load === "Loading"
        running: visible
    }
    Rectangle {
        objectName: "fallbackIcon"
        anchors.fill: parent
        visible: icon.load === "Failed"
        radius: 11
        color: Theme.colors.secondaryContainer

        ThemeText {
            anchors.centerIn: parent
            text: icon.title.length > 0 ? icon.title.charAt(0).toUpperCase() : ""
            textStyle: Theme.type.titleMedium
            color: Theme.colors.onSecondaryContainer
        }
    }
}
