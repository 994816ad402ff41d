import QtQuick
import QtQuick.Dialogs
import Cartavo

// Hands a file to the user (a spreadsheet export, a backup): on the desktop the share sheet is
// a save dialog, so `share(file)` (a SharedFile from a view model) puts the file on disk, asks
// where to save a copy (starting in the documents folder, the file's own extension added to a
// name typed without one), and copies it there without touching anything else; `saved` or
// `failed` follows. When the file cannot be put on disk nothing is shown. The file prepared for
// the dialog is deleted once it is handed over: saved, failed or the dialog closed.
Item {
    id: sharer

    signal saved(url destination)
    // `reason`: a short English text for the log; screens show a text of their own.
    signal failed(string reason)

    property string pendingPath: ""

    function share(file) {
        const path = sharing.prepare(file);
        if (path.length === 0) return;
        pendingPath = path;
        dialog.defaultSuffix = sharing.suffixOf(file.name);
        dialog.currentFolder = sharing.saveFolder();
        dialog.open();
    }

    FileSharing {
        id: sharing
        onSaved: (destination) => sharer.saved(destination)
        onFailed: (reason) => sharer.failed(reason)
    }

    FileDialog {
        id: dialog
        // The window this item shows in, which may come after the dialog was made.
        parentWindow: sharer.Window.window
        fileMode: FileDialog.SaveFile
        onAccepted: sharing.saveTo(sharer.pendingPath, selectedFile)
        // No place chosen: the file prepared for it goes.
        onRejected: sharing.discard()
    }
}
