import QtQuick
import Cartavo

// A settings row that shows the selected option and opens a ChoiceDialog of all options when
// clicked; the row's title is the dialog's heading. Picking closes the dialog first and then
// emits `select` with the option; cancelling closes it without an event. It spans its width
// with 16 px on either side. `dialogOpen` tells whether the dialog shows; a screen that is
// rebuilt can keep and restore it.
//
//   ChoiceRow {
//       width: parent.width
//       title: Texts.screens.language
//       options: viewModel.languages
//       selected: viewModel.language
//       label: (language) => Texts.screens["language" + language]
//       onSelect: (language) => viewModel.chooseLanguage(language)
//   }
Item {
    id: row

    property string title: ""
    property var options: []
    property var selected: null
    property var label: (option) => String(option)
    property var supportingText: (option) => ""
    property bool dialogOpen: false

    signal select(var option)

    implicitWidth: item.implicitWidth + 32
    implicitHeight: item.implicitHeight
    activeFocusOnTab: false

    SegmentedListItem {
        id: item
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        headline: row.label(row.selected)
        supporting: row.supportingText(row.selected) || ""
        trailing: Component {
            AppIcon {
                source: Drawables.ic_expand
                color: SegmentedItemColors.trailingIconColor
            }
        }

        Accessible.role: Accessible.ComboBox
        Accessible.name: row.title + ": " + headline

        onClicked: row.dialogOpen = true
    }

    ChoiceDialog {
        visible: row.dialogOpen
        title: row.title
        options: row.options
        selected: row.selected
        label: row.label
        supportingText: row.supportingText
        onPick: (option) => {
            row.dialogOpen = false;
            row.select(option);
        }
        onDismiss: row.dialogOpen = false
    }
}
