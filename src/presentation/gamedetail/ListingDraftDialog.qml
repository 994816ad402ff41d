import QtQuick
import QtQuick.Layouts
import Cartavo

// A ready-made eBay listing for the game: its title, price and description, each with a button
// that puts it on the clipboard to paste into the listing form (the price without a currency,
// in the marketplace's number style). The part copied last reads as copied. `draft` is the
// view's `dialog.draft`; Done, Escape or a tap outside emit `dismiss`.
ModalDialog {
    id: dialog

    property listingDraftTexts draft
    property string copied: ""

    signal dismiss

    heading: Texts.price.draftTitle
    onDismissRequested: dialog.dismiss()
    // Each opening starts with nothing marked as copied.
    onVisibleChanged: if (visible) copied = ""

    function copy(label, text, key) {
        copier.copy(text);
        copied = key;
    }

    TextCopier {
        id: copier
    }

    CopyRow {
        label: dialog.draft.titleLabel
        key: "title"
        copied: dialog.copied
        onCopy: dialog.copy(Texts.price.clipListingTitle, dialog.draft.title, "title")
        Layout.fillWidth: true
    }
    ThemeText {
        textStyle: Theme.type.bodyLarge
        weight: Font.DemiBold
        text: dialog.draft.title
        Layout.fillWidth: true
    }
    CopyRow {
        visible: dialog.draft.price.length > 0
        label: Texts.price.draftPriceLabel
        key: "price"
        copied: dialog.copied
        onCopy: dialog.copy(Texts.price.clipPrice, dialog.draft.pastedPrice, "price")
        Layout.fillWidth: true
    }
    ThemeText {
        visible: dialog.draft.price.length > 0
        textStyle: Theme.type.bodyLarge
        text: dialog.draft.price
        Layout.fillWidth: true
    }
    CopyRow {
        label: Texts.price.draftDescriptionLabel
        key: "description"
        copied: dialog.copied
        onCopy: dialog.copy(Texts.price.clipListingDescription, dialog.draft.description,
                            "description")
        Layout.fillWidth: true
    }
    ThemeText {
        textStyle: Theme.type.bodyMedium
        text: dialog.draft.description
        Layout.fillWidth: true
    }
    ThemeText {
        textStyle: Theme.type.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: Texts.price.draftBracketsNote
        Layout.fillWidth: true
    }

    buttons: [
        TextButton {
            text: Texts.common.done
            onClicked: dialog.dismiss()
        }
    ]
}
