import QtQuick
import Cartavo

// The middle of the price page: the condition chips, the price card, the verification links,
// the page's own rows (copies and seller actions), the notes on the sources and the current
// comparable listings of the shown condition. When no source has its keys, only an explanation,
// the links and the page's rows. `pageRows` is the page's block of copies and actions.
Column {
    id: section

    required property GameDetailView view
    property Component pageRows: null

    signal share

    readonly property pricingSectionTexts pricing: view.pricing
    readonly property bool unavailable: pricing.kind === "Unavailable"
    readonly property listingsTexts listings: view.listings

    spacing: 12

    ThemeText {
        visible: section.unavailable
        width: section.width
        textStyle: Theme.type.bodyMedium
        text: section.pricing.unavailable
    }
    ConnectedChoices {
        id: chips
        visible: !section.unavailable
        width: section.width
        options: ["LOOSE", "CIB", "NEW"]
        selected: section.pricing.shownCondition || "LOOSE"
        label: (option) => {
            const chips = section.pricing.chips;
            for (let i = 0; i < chips.length; ++i) {
                if (chips[i].key === option) return chips[i].label;
            }
            return option;
        }
        onSelect: (option) => section.view.selectCondition(option)
    }
    PriceCard {
        visible: !section.unavailable
        width: section.width
        view: section.view
        onShare: section.share()
    }
    VerifyButtons {
        width: section.width
        links: section.pricing.links
        onOpen: (address) => section.view.openLink(address)
    }
    Loader {
        width: section.width
        active: section.pageRows !== null
        sourceComponent: section.pageRows
    }
    SourceNotes {
        width: section.width
        notes: section.pricing.kind === "Loaded" ? section.pricing.notes : []
    }
    SectionHeader {
        visible: section.listings.header.length > 0
        width: section.width
        text: section.listings.header
    }
    Column {
        visible: section.listings.rows.length > 0
        width: section.width

        Repeater {
            model: section.listings.rows

            ComparableRow {
                required property comparableRowTexts modelData
                width: section.width
                listing: modelData
                onOpen: (address) => section.view.openLink(address)
            }
        }
    }
}
