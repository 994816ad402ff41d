import QtQuick
import Cartavo

// The dialog the view model's window names, over the page: the correction of the game, the
// listing draft, adding a copy, or editing one. Every confirm closes the window first, then acts;
// dismissing only closes it. Takes no room in the page.
Item {
    id: dialogs

    required property GameDetailView view
    // The shown condition's chip words, for the copy dialog.
    readonly property priceDialogTexts dialog: view.dialog
    readonly property string kind: dialog.kind

    GameEntryDialog {
        visible: dialogs.kind === "Fix"
        heading: Texts.price.whatGameIsThis
        confirmLabel: Texts.price.updatePrice
        suggestions: dialogs.view.viewModel ? dialogs.view.viewModel.gameSuggestions : null
        fields: dialogs.dialog.entry
        onConfirm: (title, platform) => dialogs.view.confirmFix(title, platform)
        onDismiss: dialogs.view.closeDialog()
    }
    ListingDraftDialog {
        visible: dialogs.kind === "Draft"
        draft: dialogs.dialog.draft
        onDismiss: dialogs.view.closeDialog()
    }
    OwnedCopyDialog {
        visibleDialog: dialogs.kind === "Own" || dialogs.kind === "EditOwned"
        heading: dialogs.dialog.title
        confirmLabel: dialogs.kind === "Own" ? Texts.price.addToOwn : Texts.common.save
        fields: dialogs.dialog.copy
        removable: dialogs.kind === "EditOwned"
        onSave: dialogs.kind === "Own" ? dialogs.view.confirmOwn() : dialogs.view.confirmEdit()
        onDismiss: dialogs.view.closeDialog()
        onRemove: dialogs.view.removeEdited()
    }
}
