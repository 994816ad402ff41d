import QtQuick
import Cartavo

// What a would-be seller does next: draft an eBay listing, and, while no copy is owned, say
// that they own the game (once they do, the copies card adds more).
Flow {
    id: actions

    property bool ownsCopies: false

    signal draft
    signal addCopy

    spacing: 8

    FilledButton {
        text: Texts.price.draftListing
        onClicked: actions.draft()
    }
    OutlinedButton {
        visible: !actions.ownsCopies
        text: Texts.price.iOwnThis
        onClicked: actions.addCopy()
    }
}
