import QtQuick
import QtQuick.Controls
import Cartavo

// The search field and the chip row of the Own list: the sort chip with its menu, then (with
// two consoles or more) All and one chip per console. Every edit of the field goes to the view
// model as typed; trimming is the view model's.
Column {
    id: bar

    required property OwnViewModel viewModel
    readonly property alias searchField: search

    topPadding: 8
    spacing: 0

    OutlinedTextField {
        id: search
        objectName: "ownSearch"
        width: bar.width
        // The field's hint inside it while it is empty.
        label: Texts.own.searchPlaceholder
        text: bar.viewModel.query
        onTextEdited: bar.viewModel.onQueryChanged(text)
    }

    Flickable {
        width: bar.width
        height: chips.height + 16
        contentWidth: chips.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chips
            y: 8
            spacing: 8

            FilterChip {
                id: sortChip
                objectName: "sortChip"
                text: bar.viewModel.sortChip
                onClicked: sortMenu.open()

                Menu {
                    id: sortMenu
                    y: sortChip.height

                    Repeater {
                        model: bar.viewModel.sorts

                        MenuItem {
                            required property choice modelData
                            text: modelData.label
                            onTriggered: {
                                sortMenu.close();
                                bar.viewModel.onSortChanged(modelData.key);
                            }
                        }
                    }
                }
            }
            FilterChip {
                visible: bar.viewModel.consoles.length > 0
                text: Texts.own.allConsoles
                selected: bar.viewModel.console.length === 0
                onClicked: bar.viewModel.onConsoleSelected("")
            }
            Repeater {
                model: bar.viewModel.consoles

                FilterChip {
                    required property choice modelData
                    text: modelData.label
                    selected: bar.viewModel.console === modelData.key
                    onClicked: bar.viewModel.onConsoleSelected(modelData.key)
                }
            }
        }
    }
}
