import QtQuick
import Cartavo

// What the offline catalog knows of the game: its facts as labels and values, then its summary.
// `catalog` is the view's `catalog`.
Column {
    id: block

    property catalogTexts catalog

    // Label, value, label, value: the order LabelsAndValues pairs its children in.
    readonly property var cells: {
        const out = [];
        for (const fact of catalog.facts) {
            out.push({text: fact.label, label: true});
            out.push({text: fact.value, label: false});
        }
        return out;
    }

    spacing: 6

    LabelsAndValues {
        width: block.width

        Repeater {
            // Not a cell itself: only the texts it makes are laid out.
            visible: false
            model: block.cells

            ThemeText {
                required property var modelData
                textStyle: Theme.type.bodySmall
                weight: modelData.label ? Font.DemiBold : 0
                text: modelData.text
            }
        }
    }
    ThemeText {
        visible: text.length > 0
        width: block.width
        textStyle: Theme.type.bodyMedium
        text: block.catalog.summary
    }
}
