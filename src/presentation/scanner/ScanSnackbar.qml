import QtQuick
import Cartavo

// A message at the bottom of the screen with a close control, up for ten seconds (the long
// duration) or until closed. A new message replaces the one shown.
Rectangle {
    id: bar

    property string message: ""
    readonly property bool showing: visible

    function show(text) {
        message = text;
        visible = true;
        timer.restart();
    }

    visible: false
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 16
    width: Math.min(parent.width - 32, 600)
    height: Math.max(48, label.implicitHeight + 28)
    radius: 4
    color: Theme.colors.inverseSurface

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Timer {
        id: timer
        interval: 10000
        onTriggered: bar.visible = false
    }
    ThemeText {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: close.left
        anchors.verticalCenter: parent.verticalCenter
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.inverseOnSurface
        text: bar.message
    }
    ButtonBase {
        id: close
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        Accessible.role: Accessible.Button
        Accessible.name: Texts.common.close
        onClicked: bar.visible = false
        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                source: Drawables.ic_close
                color: Theme.colors.inverseOnSurface
            }
        }
    }
}
