import QtQuick
import Cartavo

// What a first run shows before anything is chosen: the app's welcome on a card over the
// background.
Item {
    id: page

    readonly property real margin: width < 600 ? 24 : 48

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.min(page.width - 2 * page.margin, 560)
        height: content.implicitHeight + 48
        radius: Theme.shapes.extraLarge
        color: Theme.colors.surfaceContainerHigh

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: 24
            spacing: 16

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 88
                height: 88
                source: Drawables.app_badge
                sourceSize: Qt.size(width, height)
            }
            ThemeText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.type.headlineSmall
                text: Texts.screens.welcomeTitle
            }
            ThemeText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.type.bodyLarge
                color: Theme.colors.onSurfaceVariant
                text: Texts.screens.welcomeBody
            }
        }
    }
}
