import QtQuick
import Cartavo

// The value card of the shown condition: the suggested prices with a share button, a warning
// when few listings carry them, and an explanation that opens below "How this was worked out".
// `card` is the view's `pricing.card` of kind "priced". The explanation stays open across
// conditions that have prices.
Rectangle {
    id: card

    property priceCardTexts card
    property bool expanded: false

    signal share

    readonly property color contentColor: Theme.colors.onPrimaryContainer

    implicitHeight: body.implicitHeight
    radius: Theme.shapes.medium
    color: Theme.colors.primaryContainer

    Column {
        id: body
        width: parent.width
        topPadding: 16
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 4
        spacing: 4

        PriceFigures {
            // The share button stands beside the figures' first lines.
            width: body.width - 32
            figures: card.card.figures
            contentColor: card.contentColor
        }
        ThemeText {
            visible: card.card.fewListings.length > 0
            width: body.width - 32
            textStyle: Theme.type.bodySmall
            color: Theme.colors.error
            text: card.card.fewListings
        }
        DetailsRow {
            width: body.width - 32
            expanded: card.expanded
            contentColor: card.contentColor
            onToggled: card.expanded = !card.expanded
        }
        Item {
            id: explanationBox
            width: body.width - 32
            height: card.expanded ? explanation.implicitHeight : 0
            clip: true
            opacity: card.expanded ? 1 : 0
            visible: height > 0

            Behavior on height {
                NumberAnimation {
                    duration: Motion.defaultEffects
                    easing.type: Motion.effectsEasing
                }
            }
            Behavior on opacity {
                NumberAnimation {
                    duration: Motion.defaultEffects
                    easing.type: Motion.effectsEasing
                }
            }

            Column {
                id: explanation
                width: parent.width
                bottomPadding: 12
                spacing: 4

                ThemeText {
                    visible: text.length > 0
                    width: parent.width
                    textStyle: Theme.type.bodyMedium
                    color: card.contentColor
                    text: card.card.basis
                }
                ThemeText {
                    visible: text.length > 0
                    width: parent.width
                    textStyle: Theme.type.bodyMedium
                    color: card.contentColor
                    text: card.card.guide
                }
                ThemeText {
                    width: parent.width
                    textStyle: Theme.type.bodySmall
                    color: card.contentColor
                    text: Texts.price.askingPricesNote
                }
            }
        }
    }
    IconButton {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        iconSource: Drawables.ic_export
        description: Texts.price.sharePrice
        color: card.contentColor
        onClicked: card.share()
    }
}
