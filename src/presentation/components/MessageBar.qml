import QtQuick
import Cartavo

// A one-off message at the bottom of a screen (a snackbar): shown while `text` is not empty,
// for four seconds of being on screen or until tapped, then `shown` tells the view model it was
// seen, which clears the text. A message that arrives while its screen is hidden waits for it.
Rectangle {
    id: bar

    property string text: ""

    signal shown

    visible: text.length > 0
    width: Math.min(parent ? parent.width - 32 : 344, 560)
    height: label.implicitHeight + 28
    anchors.bottomMargin: 16
    radius: Theme.shapes.extraSmall
    color: Theme.colors.inverseSurface
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    onTextChanged: if (text.length > 0) timer.restart()

    Timer {
        id: timer
        interval: 4000
        // `visible` is false while the screen holding the bar is hidden.
        running: bar.visible
        onTriggered: bar.shown()
    }
    MouseArea {
        anchors.fill: parent
        onClicked: bar.shown()
    }
    ThemeText {
        id: label
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.inverseOnSurface
        text: bar.text
    }
}
