import QtQuick
import Cartavo

// The console filter under the search field, in a row that scrolls sideways: All, one chip per
// console the view model shows (the user's first), and More while the chooser offers others.
// A tap on a console's chip filters by it, on the chosen one clears the filter. When the chosen
// console joins as a chip after the first eight, the row scrolls to it a frame later. A list
// view, as the row holds a chip for every console and only those in sight need making; Tab and
// Shift+Tab still go through every chip in order, bringing each into sight.
ListView {
    id: row

    objectName: "consoleChips"
    required property LookUpViewModel viewModel
    // The chips after All (LookUpRows.chips).
    property list<choice> chips
    readonly property bool moreShown: viewModel !== null
                                      && chips.length < viewModel.allConsoles.length

    signal choose

    height: visible ? 32 + 16 : 0
    orientation: ListView.Horizontal
    spacing: 8
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    // Chips take focus themselves; the arrow keys stay theirs, as in a row of buttons.
    keyNavigationEnabled: false
    currentIndex: -1
    // All is a chip like the consoles': its key is no console, which clears the filter. It is
    // made here, where no choice can be made (a value type has no constructor in QML), so the
    // model is a JavaScript array of both.
    model: [{
            "key": "",
            "label": Texts.scan.allConsoles
        }].concat(Array.from(chips))

    onChipsChanged: {
        if (chips.length > 8)
            Qt.callLater(row.scrollToEnd);
    }
    function scrollToEnd() {
        // The new chip may not have its place in the row yet: the view lays out the end to
        // find where the scroll stops, then starts over from where it stood.
        row.forceLayout();
        const from = row.contentX;
        row.positionViewAtEnd();
        toEnd.to = row.contentX;
        row.contentX = from;
        toEnd.restart();
    }
    NumberAnimation {
        id: toEnd
        target: row
        property: "contentX"
        duration: Motion.defaultSpatial
        easing.type: Easing.OutCubic
        // Chips made on the way may stand elsewhere than the view guessed.
        onFinished: row.positionViewAtEnd()
    }

    // The chip at `index` (the count for More) into sight, and the focus on it.
    function focusAt(index, reason) {
        if (index === count && moreShown) {
            row.positionViewAtEnd();
            footerItem.more.forceActiveFocus(reason);
            return true;
        }
        if (index < 0 || index >= count)
            return false;
        row.positionViewAtIndex(index, ListView.Contain);
        const made = row.itemAtIndex(index);
        if (made === null)
            return false;
        made.chip.forceActiveFocus(reason);
        return true;
    }
    // Tab past either end of the row goes to what stands before or after it.
    function leave(from, forward) {
        let next = from;
        for (let hops = 0; hops < 1000; ++hops) {
            next = next.nextItemInFocusChain(forward);
            if (next === null || next === from)
                return;
            if (!isInside(next)) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                return;
            }
        }
    }
    function isInside(item) {
        for (let at = item; at !== null; at = at.parent) {
            if (at === row)
                return true;
        }
        return false;
    }
    function step(from, index, forward) {
        const to = forward ? index + 1 : index - 1;
        if (!focusAt(to, forward ? Qt.TabFocusReason : Qt.BacktabFocusReason))
            leave(from, forward);
    }

    delegate: Item {
        id: slot

        required property int index
        required property var modelData
        readonly property alias chip: chip
        // The row's margin before All.
        readonly property real lead: index === 0 ? 16 : 0

        y: 8
        width: lead + chip.width
        height: chip.height

        FilterChip {
            id: chip
            x: slot.lead
            objectName: slot.index === 0 ? "allConsoles" : "chip_" + slot.modelData.key
            text: slot.modelData.label
            selected: row.viewModel !== null && row.viewModel.console === slot.modelData.key
            onClicked: row.viewModel.selectConsole(slot.modelData.key)
            Keys.onTabPressed: row.step(chip, slot.index, true)
            Keys.onBacktabPressed: row.step(chip, slot.index, false)
        }
    }
    // More, and the row's margin after the last chip.
    footer: Item {
        readonly property alias more: more

        y: 8
        width: (more.visible ? 8 + more.width : 0) + 16
        height: more.height

        AssistChip {
            id: more
            x: 8
            objectName: "moreConsoles"
            visible: row.moreShown
            text: Texts.scan.moreConsoles
            trailingIcon: Drawables.ic_expand
            onClicked: row.choose()
            Keys.onTabPressed: row.leave(more, true)
            Keys.onBacktabPressed: row.focusAt(row.count - 1, Qt.BacktabFocusReason)
        }
    }
}
