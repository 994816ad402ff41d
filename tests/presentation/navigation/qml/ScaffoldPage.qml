import QtQuick
import QtQuick.Controls
import Cartavo

// A page with state of its own, in place of a destination's screen: a text field and a long
// list. Each page made registers with `registry`.
Rectangle {
    id: page

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    property var registry: null

    readonly property alias field: field
    readonly property alias list: list

    color: "white"
    Component.onCompleted: {
        if (registry !== null)
            registry.push(page);
    }
    Component.onDestruction: {
        if (registry !== null)
            registry.splice(registry.indexOf(page), 1);
    }

    TextField {
        id: field
        width: 200
        height: 40
    }
    ListView {
        id: list
        anchors.fill: parent
        anchors.topMargin: 48
        clip: true
        model: 200
        delegate: Text {
            required property int index
            height: 40
            text: "Row " + index
        }
    }
}
