import QtQuick
import Cartavo

// The links on which the user checks a price outside the app: the market's eBay search of sold
// listings, and the price guide's search where the guide serves the market. `links` is the
// view's `pricing.links`; a tap emits `open` with the address.
Flow {
    id: buttons

    property verifyLinkTexts links

    signal open(string address)

    spacing: 8

    OutlinedButton {
        text: Texts.price.ebaySold
        onClicked: buttons.open(buttons.links.ebay)
    }
    OutlinedButton {
        visible: buttons.links.priceCharting.length > 0
        text: "PriceCharting \u2197"
        onClicked: buttons.open(buttons.links.priceCharting)
    }
}
