import QtQuick
import Cartavo

// A column of list items in the segmented style, each with a radio button, for choosing one
// value: the option equal to `selected` is checked. A click anywhere on an item emits `select`
// with its option, also for the one already selected. It fills its width, with 16 px on either
// side. Tab reaches every item; each reads as a radio button.
//
//   SegmentedChoices {
//       options: ["SYSTEM", "LIGHT", "DARK"]
//       selected: viewModel.themeMode
//       label: (mode) => Texts.screens["theme" + mode]
//       supportingText: (mode) => mode === "SYSTEM" ? Texts.screens.themeSystemHint : ""
//       onSelect: (mode) => viewModel.chooseTheme(mode)
//   }
Column {
    id: choices

    property var options: []
    property var selected: null
    // Option -> the item's headline.
    property var label: (option) => String(option)
    // Option -> a second line, or an empty text (or null) for none.
    property var supportingText: (option) => ""

    signal select(var option)

    leftPadding: 16
    rightPadding: 16
    spacing: 2

    Accessible.role: Accessible.Grouping

    Repeater {
        id: items
        model: choices.options

        SegmentedListItem {
            id: choice

            required property var modelData
            required property int index

            width: choices.width - choices.leftPadding - choices.rightPadding
            groupIndex: index
            groupCount: items.count
            selected: modelData === choices.selected
            headline: choices.label(modelData)
            supporting: choices.supportingText(modelData) || ""
            leading: Component {
                RadioIndicator {
                    checked: choice.selected
                }
            }
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: selected
            onClicked: choices.select(modelData)
        }
    }
}
