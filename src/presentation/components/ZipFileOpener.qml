import QtQuick
import QtQuick.Dialogs
import Cartavo

// Lets the user pick one ZIP file (a backup to restore): `open()` shows a file dialog titled
// `title` that starts in the documents folder (the home folder where there is none) and offers
// ZIP files only, one at a time, and `picked` follows exactly once per dialog shown, with a
// PickedFile after a pick or null after cancelling. A PickedFile copies the user's file into the
// app's private temporary folder before anything reads it (PickedFile.localCopy); the user's
// own file is never changed.
Item {
    id: opener

    property string title: ""
    // The accept button's label; the dialog's own ("Open") when empty.
    property string acceptLabel: ""

    signal picked(var file)

    function open() {
        dialog.currentFolder = picking.startFolder();
        dialog.open();
    }

    FilePicking {
        id: picking
    }

    FileDialog {
        id: dialog
        // The window this item shows in, which may come after the dialog was made.
        parentWindow: opener.Window.window
        title: opener.title
        fileMode: FileDialog.OpenFile
        nameFilters: ["ZIP (*.zip)"]
        acceptLabel: opener.acceptLabel
        rejectLabel: Texts.common.cancel
        onAccepted: opener.picked(picking.pickedFile(selectedFile))
        onRejected: opener.picked(null)
    }
}
