import QtQuick
import Cartavo

// A short message at the bottom of a page, in the snackbar's colours, for four seconds; `hidden`
// follows when it goes.
Rectangle {
    id: message

    property string text: ""

    signal hidden

    function show(text) {
        message.text = text;
        shown = true;
        timer.restart();
    }

    property bool shown: false

    height: label.implicitHeight + 28
    radius: Theme.shapes.extraSmall
    color: Theme.colors.inverseSurface
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Behavior on opacity {
        NumberAnimation {
            duration: Motion.defaultEffects
            easing.type: Motion.effectsEasing
        }
    }

    Timer {
        id: timer
        interval: 4000
        onTriggered: {
            message.shown = false;
            message.hidden();
        }
    }
    ThemeText {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.inverseOnSurface
        text: message.text
    }
}
