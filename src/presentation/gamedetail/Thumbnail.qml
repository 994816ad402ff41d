import QtQuick
import Cartavo

// One picture of the price page's header: an 84 px square with 8 px corners, the image loaded
// in the background and cropped to fill it. While it loads, or when it cannot be loaded, the
// square stays empty and keeps its size.
Item {
    id: thumbnail

    property string address: ""
    property string description: ""

    width: 84
    height: 84
    Accessible.role: Accessible.Graphic
    Accessible.name: description

    ListThumbnail {
        anchors.fill: parent
        radius: Theme.shapes.small

        Image {
            anchors.fill: parent
            source: thumbnail.address.length > 0 ? ImageSources.of(thumbnail.address) : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: 168
            sourceSize.height: 168
        }
    }
}
