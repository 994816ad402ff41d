import QtQuick
import Cartavo

// What the title search shows while nothing is typed: an invitation to type a title.
Item {
    id: hint

    Column {
        anchors.centerIn: parent
        width: hint.width - 48
        spacing: 8

        ThemeText {
            width: parent.width
            textStyle: Theme.type.titleLarge
            horizontalAlignment: Text.AlignHCenter
            text: Texts.scan.lookUpHintTitle
        }
        ThemeText {
            width: parent.width
            textStyle: Theme.type.bodyMedium
            horizontalAlignment: Text.AlignHCenter
            text: Texts.scan.lookUpHintBody
        }
    }
}
