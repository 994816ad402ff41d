import QtQuick
import Cartavo

// The optional update's band: the offer's words (and the no-browser line) with Not now and
// Update beside them or below.
Rectangle {
    id: banner

    // The offer's words in the active language.
    property string text: ""
    // The last hand-over of the link was refused.
    property bool noBrowser: false

    signal update
    signal later

    implicitHeight: layout.implicitHeight + 8
    color: Theme.colors.secondaryContainer
    Accessible.role: Accessible.AlertMessage
    Accessible.name: banner.text

    WordsWithAside {
        id: layout
        x: 16
        y: 4
        width: parent.width - 16 - 8

        Column {
            topPadding: 8
            bottomPadding: 8
            ThemeText {
                objectName: "updateText"
                text: banner.text
                textStyle: Theme.type.bodyMedium
                color: Theme.colors.onSecondaryContainer
            }
            NoBrowser {
                visible: banner.noBrowser
            }
        }
        Row {
            TextButton {
                objectName: "notNow"
                text: Texts.screens.notNow
                onClicked: banner.later()
            }
            TextButton {
                objectName: "updateNow"
                text: Texts.common.update
                onClicked: banner.update()
            }
        }
    }
}
