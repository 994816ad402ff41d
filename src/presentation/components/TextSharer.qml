import QtQuick
import Cartavo

// Shares a text (a game's price text): on the desktop that puts it on the clipboard, from where
// the user pastes it anywhere; it replaces what the clipboard held.
Item {
    function share(text) {
        copier.copy(text);
    }

    TextCopier {
        id: copier
    }
}
