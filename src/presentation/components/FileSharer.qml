import QtQuick
import QtQuick.Dialogs
import Cartavo

// Hands a file to the user (a spreadsheet export, a backup): on the desktop the share sheet is
// a save dialog, so `share(file)` (a SharedFile from a view model) puts the file on disk, asks
// where to save a copy (titled `title`, offering the file's own name in the documents folder,
// or the home folder where there is none; the file's extension added to a name typed without
// one), and copies it there without touching anything else. `saved` or `failed` follows with
// the text to show, also when the file cannot be put on disk; cancelling the dialog says
// nothing. The file prepared for the dialog is deleted once it is handed over: saved,
// failed or the dialog closed.
Item {
    id: sharer

    property string title: ""

    signal saved(string message)
    signal failed(string message)

    property string pendingPath: ""
    property string pendingSuffix: ""

    function share(file) {
        const path = sharing.prepare(file);
        if (path.length === 0) {
            sharer.failed(Texts.components.fileNotSaved);
            return;
        }
        pendingPath = path;
        pendingSuffix = sharing.suffixOf(file.name);
        dialog.nameFilters = pendingSuffix.length > 0
                ? [pendingSuffix.toUpperCase() + " (*." + pendingSuffix + ")"] : [];
        dialog.currentFolder = sharing.startFolder();
        // Set only now, in save mode: the dialog refuses a file that does not exist otherwise.
        dialog.selectedFile = sharing.offeredFile(file.name);
        dialog.open();
    }

    FileSharing {
        id: sharing
        onSaved: (message) => sharer.saved(message)
        onFailed: (message) => sharer.failed(message)
    }

    FileDialog {
        id: dialog
        // The window this item shows in, which may come after the dialog was made.
        parentWindow: sharer.Window.window
        title: sharer.title
        fileMode: FileDialog.SaveFile
        acceptLabel: Texts.components.saveButton
        rejectLabel: Texts.common.cancel
        // The suffix is added by FileSharing: Qt 6.4 adds it to the address, after a '#' the
        // user typed.
        onAccepted: sharing.saveTo(sharer.pendingPath, selectedFile, sharer.pendingSuffix)
        // No place chosen: the file prepared for it goes.
        onRejected: sharing.discard()
    }
}
