import QtQuick
import Cartavo

// The notes under the prices: one line per price source that failed, in the error colour, then
// one when eBay's keys are missing. `notes` is the view's `pricing.notes`.
Column {
    id: column

    property list<sourceNoteTexts> notes

    spacing: 4
    visible: column.notes.length > 0

    Repeater {
        model: column.notes

        ThemeText {
            required property sourceNoteTexts modelData
            width: column.width
            textStyle: Theme.type.bodySmall
            color: modelData.error ? Theme.colors.error : Theme.colors.onSurface
            text: modelData.text
        }
    }
}
