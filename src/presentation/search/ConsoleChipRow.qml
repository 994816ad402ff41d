import QtQuick
import Cartavo

// The console filter under the search field, in a row that scrolls sideways: All, one chip per
// console the view model shows (the user's first), and More while the chooser offers others.
// A tap on a console's chip filters by it, on the chosen one clears the filter. When the chosen
// console joins as a chip after the first eight, the row scrolls to it a frame later.
Flickable {
    id: row

    objectName: "consoleChips"
    required property LookUpViewModel viewModel
    // The chips after All: maps of key and label.
    property var chips: []
    readonly property bool moreShown: viewModel !== null
                                      && chips.length < viewModel.allConsoles.length

    signal choose

    height: visible ? chipLine.height + 16 : 0
    contentWidth: chipLine.width + 32
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    onChipsChanged: {
        if (chips.length > 8)
            Qt.callLater(row.scrollToEnd);
    }
    function scrollToEnd() {
        // The new chip may not have its place in the row yet.
        chipLine.forceLayout();
        toEnd.to = Math.max(0, row.contentWidth - row.width);
        toEnd.restart();
    }
    NumberAnimation {
        id: toEnd
        target: row
        property: "contentX"
        duration: Motion.defaultSpatial
        easing.type: Easing.OutCubic
    }

    Row {
        id: chipLine
        x: 16
        y: 8
        spacing: 8

        FilterChip {
            objectName: "allConsoles"
            text: Texts.scan.allConsoles
            selected: row.viewModel !== null && row.viewModel.console.length === 0
            onClicked: row.viewModel.selectConsole("")
        }
        Repeater {
            model: row.chips

            FilterChip {
                required property var modelData
                objectName: "chip_" + modelData.key
                text: modelData.label
                selected: row.viewModel.console === modelData.key
                onClicked: row.viewModel.selectConsole(modelData.key)
            }
        }
        AssistChip {
            objectName: "moreConsoles"
            visible: row.moreShown
            text: Texts.scan.moreConsoles
            trailingIcon: Drawables.ic_expand
            onClicked: row.choose()
        }
    }
}
