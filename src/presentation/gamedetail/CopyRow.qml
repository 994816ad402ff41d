import QtQuick
import QtQuick.Layouts
import Cartavo

// One part of the listing draft with its copy button: the label at the start, "Copy" at the end,
// or "Copied ✓" on the part copied last (`key` equal to `copied`).
WordsWithAside {
    id: copyRow

    property string label: ""
    property string key: ""
    property string copied: ""

    signal copy

    ThemeText {
        textStyle: Theme.type.labelLarge
        text: copyRow.label
    }
    TextButton {
        objectName: "copy-" + copyRow.key
        text: copyRow.copied === copyRow.key ? Texts.price.copied : Texts.common.copy
        onClicked: copyRow.copy()
    }
}
