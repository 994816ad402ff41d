import QtQuick
import QtQuick.Layouts
import Cartavo

// Types, changes or removes the seller's asking price for the whole lot. It shows `text` and
// reports each edit (`edited`) to the screen that keeps it, so that what is typed survives while
// the dialog is open. It never closes itself: `save` with the cents read from the text (only
// while it reads as a price, Done included), `save` with null from Remove (shown when it was
// opened with an asking price), `dismiss` from Cancel, Escape or a tap outside. `parse` reads a
// text into cents or null.
Item {
    id: editor

    property bool visibleDialog: false
    property string text: ""
    property bool hadAsking: false
    property string currencySymbol: ""
    property var parse: function (text) {
        return null;
    }

    signal edited(string text)
    signal save(var cents)
    signal dismiss

    readonly property var parsed: parse(text)
    readonly property bool readable: parsed !== null && parsed !== undefined

    ModalDialog {
        id: dialog
        objectName: "askingPriceDialog"
        visible: editor.visibleDialog
        heading: Texts.own.askingPrice
        // A short window keeps the room of the heading for the field.
        showHeading: parent === null || Adaptive.dialogTitleFits(parent.height,
                                                                Qt.inputMethod.keyboardRectangle.height, 0)
        maximumWidth: 440
        onDismissRequested: editor.dismiss()
        // The keyboard opens with the dialog.
        onOpened: field.forceActiveFocus()

        ThemeText {
            Layout.fillWidth: true
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: Texts.own.askingPriceHelp
        }
        OutlinedTextField {
            id: field
            objectName: "askingPriceField"
            label: Texts.own.askingPrice
            containerColor: Theme.colors.surfaceContainerHigh
            prefix: editor.currencySymbol
            error: editor.text.trim().length > 0 && !editor.readable
            text: editor.text
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            Layout.fillWidth: true
            Layout.topMargin: 4
            onTextEdited: editor.edited(text)
            onAccepted: if (editor.readable) editor.save(editor.parsed)
        }

        buttons: [
            TextButton {
                objectName: "removeAskingPrice"
                visible: editor.hadAsking
                text: Texts.common.remove
                onClicked: editor.save(null)
            },
            TextButton {
                text: Texts.common.cancel
                onClicked: editor.dismiss()
            },
            TextButton {
                objectName: "saveAskingPrice"
                text: Texts.common.save
                enabled: editor.readable
                onClicked: editor.save(editor.parsed)
            }
        ]
    }
}
