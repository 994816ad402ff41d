import QtQuick
import Cartavo

// The figures of a suggested price: the list price large, then the quick-sale price and, where
// the fees take something, what the seller keeps, side by side when they fit; in a market
// without selling fees a line that says so. `figures` is what priceFigures gives (list,
// quickSale, net, youKeep, noFees).
Column {
    id: figures

    property priceFigureTexts figures
    property color contentColor: Theme.colors.onPrimaryContainer

    ThemeText {
        width: figures.width
        textStyle: Theme.type.labelLarge
        color: figures.contentColor
        text: Texts.price.suggestedPrice
    }
    ThemeText {
        width: figures.width
        textStyle: Theme.type.displaySmall
        weight: Font.Bold
        color: figures.contentColor
        text: figures.figures.list
    }
    ThemeText {
        width: figures.width
        textStyle: Theme.type.bodySmall
        color: figures.contentColor
        text: Texts.price.withFreeShipping
    }
    Item {
        width: figures.width
        height: 8
    }
    SideBySideOrStacked {
        width: figures.width

        Figure {
            label: Texts.price.quickSale
            value: figures.figures.quickSale
            contentColor: figures.contentColor
        }
        Figure {
            visible: figures.figures.net.length > 0
            label: figures.figures.youKeep
            value: figures.figures.net
            note: Texts.price.afterFeesNote
            contentColor: figures.contentColor
        }
    }
    ThemeText {
        visible: figures.figures.noFees
        width: figures.width
        textStyle: Theme.type.bodySmall
        color: figures.contentColor
        text: Texts.own.noSellingFees
    }
}
