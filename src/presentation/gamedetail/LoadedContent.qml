import QtQuick
import Cartavo

// A loaded price page, section by section: the game's header and its other matches, the
// pricing with the copies owned and the seller's actions, the catalog's facts, and the dialog
// the page's window names.
Column {
    id: content

    required property GameDetailView view

    signal share

    readonly property catalogTexts catalog: view.catalog

    spacing: 12

    GameHeader {
        width: content.width
        header: content.view.header
        onFix: content.view.openFix()
    }
    AlternativeMatches {
        visible: content.view.alternatives.length > 0
        width: content.width
        labels: content.view.alternatives
        onChoose: (index) => content.view.chooseAlternative(index)
    }
    PricingSection {
        width: content.width
        view: content.view
        onShare: content.share()
        pageRows: Component {
            Column {
                spacing: 12

                YourCopiesCard {
                    visible: content.view.copies.length > 0
                    width: parent.width
                    copies: content.view.copies
                    onEdit: (row) => content.view.openEdit(row)
                    onAddCopy: content.view.openOwn()
                }
                SellerActions {
                    width: parent.width
                    ownsCopies: content.view.copies.length > 0
                    onDraft: content.view.openDraft()
                    onAddCopy: content.view.openOwn()
                }
            }
        }
    }
    Rectangle {
        visible: content.catalog.matched
        width: content.width
        height: 1
        color: Theme.colors.outlineVariant
    }
    SectionHeader {
        visible: content.catalog.matched
        width: content.width
        text: content.catalog.heading
    }
    CatalogMetadataBlock {
        visible: content.catalog.matched
        width: content.width
        catalog: content.catalog
    }
    // The catalog could not be asked: that is not the same as knowing no such game.
    ThemeText {
        visible: content.catalog.unavailable.length > 0
        width: content.width
        textStyle: Theme.type.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: content.catalog.unavailable
    }
    PriceDialogs {
        width: 0
        height: 0
        view: content.view
    }
}
