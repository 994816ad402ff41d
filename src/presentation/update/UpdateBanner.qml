import QtQuick
import Cartavo

// The optional update's band: the offer's words (and the no-browser line) with Not now and
// Update beside them or below.
Rectangle {
    id: banner

    property AppUpdateViewModel viewModel

    implicitHeight: layout.implicitHeight + 8
    color: Theme.colors.secondaryContainer
    Accessible.role: Accessible.AlertMessage
    Accessible.name: words.text

    WordsWithAside {
        id: layout
        x: 16
        y: 4
        width: parent.width - 16 - 8

        Column {
            topPadding: 8
            bottomPadding: 8
            ThemeText {
                id: words
                objectName: "updateText"
                width: layout.width
                text: banner.viewModel ? banner.viewModel.bannerText(Texts.language) : ""
                textStyle: Theme.type.bodyMedium
                color: Theme.colors.onSecondaryContainer
            }
            NoBrowser {
                visible: banner.viewModel !== null && banner.viewModel.noBrowser
            }
        }
        Row {
            TextButton {
                objectName: "notNow"
                text: Texts.screens.notNow
                onClicked: banner.viewModel.later()
            }
            TextButton {
                objectName: "updateNow"
                text: Texts.common.update
                onClicked: banner.viewModel.update()
            }
        }
    }
}
