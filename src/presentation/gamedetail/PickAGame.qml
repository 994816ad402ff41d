import QtQuick
import Cartavo

// The side pane while no price page is open: a gamepad badge and an invitation to pick a game.
Item {
    Column {
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 64)
        spacing: 12

        ShapedEmoji {
            anchors.horizontalCenter: parent.horizontalCenter
            emoji: "\uD83C\uDFAE"
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.bodyLarge
            color: Theme.colors.onSurfaceVariant
            text: Texts.price.pickAGame
        }
    }
}
