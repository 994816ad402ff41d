import QtQuick
import Cartavo

// The lot's summary card: how many games, what they are worth (and of how many the sum knows a
// price), what selling them one by one would bring after fees, the asking price and its deal,
// and how many games wait for a price or have none. `totals` is LotSummaryViewModel.totals; `edit`
// opens the asking-price editor.
Item {
    id: card

    property lotTotalsTexts totals

    signal edit

    implicitHeight: box.height + 32

    Rectangle {
        id: box
        x: 16
        y: 16
        width: parent.width - 32
        height: column.implicitHeight + 32
        radius: Theme.shapes.medium
        color: Theme.colors.primaryContainer

        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 4

            ThemeText {
                width: parent.width
                textStyle: Theme.type.labelLarge
                color: Theme.colors.onPrimaryContainer
                text: card.totals.gameCount
            }
            ThemeText {
                objectName: "lotTotal"
                width: parent.width
                textStyle: Theme.type.displaySmall
                weight: Font.Bold
                color: Theme.colors.onPrimaryContainer
                text: card.totals.total
            }
            ThemeText {
                width: parent.width
                textStyle: Theme.type.bodySmall
                color: Theme.colors.onPrimaryContainer
                text: card.totals.caption
            }
            Item {
                width: 1
                height: 4
            }
            ThemeText {
                objectName: "feesLine"
                visible: text.length > 0
                width: parent.width
                textStyle: Theme.type.bodyMedium
                color: Theme.colors.onPrimaryContainer
                text: card.totals.feesLine
            }
            Item {
                width: parent.width
                height: 17
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: Qt.rgba(Theme.colors.onPrimaryContainer.r, Theme.colors.onPrimaryContainer.g,
                                   Theme.colors.onPrimaryContainer.b, 0.2)
                }
            }
            AskingPrice {
                width: parent.width
                totals: card.totals
                onEdit: card.edit()
            }
            ThemeText {
                objectName: "pendingLine"
                visible: text.length > 0
                width: parent.width
                textStyle: Theme.type.bodySmall
                color: Theme.colors.onPrimaryContainer
                text: card.totals.pending
            }
            ThemeText {
                objectName: "unpricedLine"
                visible: text.length > 0
                width: parent.width
                textStyle: Theme.type.bodySmall
                color: Theme.colors.error
                text: card.totals.unpriced
            }
        }
    }
}
