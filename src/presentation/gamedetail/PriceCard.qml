import QtQuick
import Cartavo

// The card in the middle of the pricing section, by the state of the prices: finding them, a
// failed request (with the last price and a retry), the value card of the shown condition, no
// price for that condition, or an answer without any price (with the last price or when it will
// be priced, and a retry). Every card without prices keeps the height of a priced one.
Item {
    id: priceCard

    required property GameDetailView view

    signal share

    readonly property pricingSectionTexts pricing: view.pricing
    readonly property string kind: pricing.kind
    readonly property priceCardTexts card: pricing.card
    readonly property bool priced: kind === "Loaded" && card.kind === "priced"
    readonly property color contentColor: Theme.colors.onPrimaryContainer

    implicitHeight: priced ? valueCard.implicitHeight : space.implicitHeight

    ValueCard {
        id: valueCard
        visible: priceCard.priced
        width: parent.width
        card: priceCard.card
        onShare: priceCard.share()
        // Collapsed again once a card without prices stood in its place.
        onVisibleChanged: if (!visible) expanded = false
    }
    PricedCardSpace {
        id: space
        visible: !priceCard.priced
        width: parent.width
        placeholder: priceCard.pricing.placeholder
        contentSpacing: priceCard.kind === "Loaded" && priceCard.card.kind === "noPrice" ? 4 : 12

        LoadingIndicator {
            visible: priceCard.kind === "Loading"
            size: 40
            anchors.horizontalCenter: parent.horizontalCenter
            description: Texts.price.findingPrices
        }
        ThemeText {
            visible: priceCard.kind === "Loading"
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.bodyMedium
            color: priceCard.contentColor
            text: Texts.price.findingPrices
        }
        ThemeText {
            visible: priceCard.kind === "Error"
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.bodyMedium
            color: priceCard.contentColor
            text: priceCard.pricing.error
        }
        // No price for this condition: start-aligned.
        ThemeText {
            visible: priceCard.kind === "Loaded" && priceCard.card.kind === "noPrice"
            width: parent.width - 32
            textStyle: Theme.type.titleMedium
            color: priceCard.contentColor
            text: priceCard.card.noPrices
        }
        ThemeText {
            visible: priceCard.kind === "Loaded" && priceCard.card.kind === "noPrice"
            width: parent.width - 32
            textStyle: Theme.type.bodyMedium
            color: priceCard.contentColor
            text: priceCard.card.hint
        }
        // An answer without any price.
        ThemeText {
            visible: priceCard.kind === "Loaded" && priceCard.card.kind === "unanswered"
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.titleMedium
            color: priceCard.contentColor
            text: priceCard.card.title
        }
        ThemeText {
            readonly property bool unansweredLine: priceCard.kind === "Loaded"
                                                   && priceCard.card.kind === "unanswered"
            readonly property bool lastPrice: priceCard.kind === "Loading"
                                              || priceCard.kind === "Error"
            visible: (unansweredLine || lastPrice) && text.length > 0
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.bodyMedium
            weight: lastPrice || priceCard.card.lineIsLastPrice ? Font.DemiBold : 0
            color: priceCard.contentColor
            text: unansweredLine ? priceCard.card.line : priceCard.pricing.lastPrice
        }
        OutlinedButton {
            visible: priceCard.kind === "Error"
                     || (priceCard.kind === "Loaded" && priceCard.card.kind === "unanswered")
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.common.retry
            onClicked: priceCard.view.retry()
        }
    }
}
