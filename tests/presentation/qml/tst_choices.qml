import QtQuick
import QtTest
import Cartavo

// ConnectedChoices, SegmentedChoices, ChoiceRow and ChoiceDialog: what they report, what they
// check, how the connected row keeps its selection in view, and how the row's dialog closes.
Item {
    id: root
    width: 400
    height: 600

    property var events: []

    Component {
        id: connectedComponent
        ConnectedChoices {
            width: 300
            label: (option) => option
            onSelect: (option) => root.events.push(option)
        }
    }
    Component {
        id: segmentedComponent
        SegmentedChoices {
            width: 360
            label: (option) => option
            onSelect: (option) => root.events.push(option)
        }
    }
    Component {
        id: rowComponent
        ChoiceRow {
            width: 360
            title: "Language"
            options: ["English", "Deutsch", "Français"]
            selected: "Deutsch"
            label: (option) => option
            onSelect: (option) => root.events.push({ option: option, dialogOpen: dialogOpen })
        }
    }
    Component {
        id: dialogComponent
        ChoiceDialog {
            title: "Console"
            label: (option) => option
            onPick: (option) => root.events.push(option)
            onDismiss: root.events.push("dismissed")
        }
    }

    // The items of a Repeater that `pred` accepts, in order.
    function itemsOf(parent, pred) {
        let found = [];
        for (let i = 0; i < parent.children.length; ++i) {
            const child = parent.children[i];
            if (pred(child)) found.push(child);
            found = found.concat(itemsOf(child, pred));
        }
        return found;
    }
    function buttonsOf(choices) {
        return itemsOf(choices, (item) => item.hasOwnProperty("position"));
    }
    function flickOf(choices) {
        return itemsOf(choices, (item) => item.hasOwnProperty("contentX"))[0];
    }

    TestCase {
        name: "Choices"
        when: windowShown

        function init() {
            root.events = [];
        }

        function test_connectedReportsEveryClickAndChecksOnlyTheSelected() {
            const choices = createTemporaryObject(connectedComponent, root,
                                                  { options: ["Loose", "CIB", "New"], selected: "CIB" });
            const buttons = buttonsOf(choices);
            compare(buttons.length, 3);
            compare(buttons.map((b) => b.selected), [false, true, false]);
            compare(buttons.map((b) => b.position), ["leading", "middle", "trailing"]);
            mouseClick(buttons[2]);
            mouseClick(buttons[1]);  // the selected one reports again
            compare(root.events, ["New", "CIB"]);
            // Nothing is kept: the caller passes the choice back.
            compare(buttons.map((b) => b.selected), [false, true, false]);
            compare(buttons[1].Accessible.role, Accessible.RadioButton);
        }

        function test_connectedEdgeCases() {
            const single = createTemporaryObject(connectedComponent, root,
                                                 { options: ["Only"], selected: "Only" });
            compare(buttonsOf(single)[0].position, "leading");

            const outside = createTemporaryObject(connectedComponent, root,
                                                  { options: ["A", "B"], selected: "Z" });
            compare(buttonsOf(outside).map((b) => b.selected), [false, false]);

            const empty = createTemporaryObject(connectedComponent, root, { options: [] });
            compare(buttonsOf(empty).length, 0);
        }

        function test_connectedKeepsTheSelectedButtonInView() {
            const options = [];
            for (let i = 0; i < 12; ++i) options.push("Option " + i);
            const choices = createTemporaryObject(connectedComponent, root,
                                                  { options: options, selected: "Option 0" });
            const flick = flickOf(choices);
            const buttons = buttonsOf(choices);
            tryVerify(() => flick.contentWidth > flick.width);
            compare(flick.contentX, 0);

            // Partly hidden on the right: its right edge and the margin come into view.
            let target = buttons.find((b) => b.x + b.width > flick.width && b.x < flick.width);
            choices.selected = target.text;
            // The rule works in whole pixels.
            const expected = Math.min(target.x, target.x + target.width + 24 - flick.width);
            tryVerify(() => Math.abs(flick.contentX - expected) <= 1);
            verify(flick.contentX + flick.width >= target.x + target.width + 23);

            // A button that shows fully with its margins causes no scroll.
            tryVerify(() => !choices.scrolling);
            const still = flick.contentX;
            const visible = buttons.find((b) => b.x - 24 >= flick.contentX
                                         && b.x + b.width + 24 <= flick.contentX + flick.width);
            choices.selected = visible.text;
            wait(0);
            verify(!choices.scrolling);
            compare(flick.contentX, still);

            // Hidden on the left: its left edge comes to 24 px from the start, never below 0.
            choices.selected = "Option 1";
            tryVerify(() => Math.abs(flick.contentX - Math.max(0, buttons[1].x - 24)) <= 1);

            // The last one: never past the end.
            choices.selected = "Option 11";
            tryVerify(() => Math.abs(flick.contentX - (flick.contentWidth - flick.width)) <= 1);
        }

        function test_connectedRowThatGrowsShowsItsStart() {
            // Laid out at no width first, as in a column that is sized later.
            const choices = createTemporaryObject(connectedComponent, root, {
                width: 0, options: ["Loose", "Complete in box", "New / sealed"],
                selected: "Complete in box"
            });
            wait(0);
            choices.width = 360;
            const flick = flickOf(choices);
            tryVerify(() => !choices.scrolling);
            wait(0);
            tryVerify(() => !choices.scrolling);
            compare(flick.contentX, 0);
        }

        function test_connectedTabReachesEveryButton() {
            const choices = createTemporaryObject(connectedComponent, root,
                                                  { options: ["A", "B", "C"], selected: "A" });
            const buttons = buttonsOf(choices);
            buttons[0].forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Tab);
            verify(buttons[1].activeFocus);
            keyClick(Qt.Key_Tab);
            verify(buttons[2].activeFocus);
            keyClick(Qt.Key_Space);
            compare(root.events, ["C"]);
        }

        function test_segmentedReportsClicksAndShowsSupportOnlyWhereGiven() {
            const choices = createTemporaryObject(segmentedComponent, root, {
                options: ["System", "Light", "Dark"], selected: "Light",
                supportingText: (option) => option === "System" ? "Follows the desktop" : null
            });
            const items = itemsOf(choices, (item) => item.hasOwnProperty("headline"));
            compare(items.map((i) => i.selected), [false, true, false]);
            compare(items.map((i) => i.supporting), ["Follows the desktop", "", ""]);
            compare([items[0].first, items[1].first, items[2].last], [true, false, true]);
            mouseClick(items[1]);
            mouseClick(items[0]);
            compare(root.events, ["Light", "System"]);

            const empty = createTemporaryObject(segmentedComponent, root, { options: [] });
            compare(itemsOf(empty, (item) => item.hasOwnProperty("headline")).length, 0);
        }

        function test_rowClosesItsDialogBeforeReportingAPick() {
            const row = createTemporaryObject(rowComponent, root);
            const item = itemsOf(row, (i) => i.hasOwnProperty("headline"))[0];
            compare(item.headline, "Deutsch");
            mouseClick(item);
            verify(row.dialogOpen);
            const popup = findDialog(row);
            tryCompare(popup, "opened", true);
            const rows = itemsOf(popup.contentItem, (i) => i.hasOwnProperty("isSelected"));
            compare(rows.map((r) => r.isSelected), [false, true, false]);
            mouseClick(rows[2]);
            compare(root.events.length, 1);
            compare(root.events[0].option, "Français");
            compare(root.events[0].dialogOpen, false);
            verify(!row.dialogOpen);
        }

        function test_rowCancelledOrEscapedWithoutAnEvent() {
            const row = createTemporaryObject(rowComponent, root);
            row.dialogOpen = true;
            const popup = findDialog(row);
            tryCompare(popup, "opened", true);
            const cancel = itemsOf(popup.contentItem, (i) => i.text === Texts.common.cancel)[0];
            mouseClick(cancel);
            verify(!row.dialogOpen);
            tryCompare(popup, "visible", false);

            row.dialogOpen = true;
            tryCompare(popup, "opened", true);
            keyClick(Qt.Key_Escape);
            verify(!row.dialogOpen);
            tryCompare(popup, "visible", false);

            row.dialogOpen = true;
            tryCompare(popup, "opened", true);
            mouseClick(popup.background, 5, 5);  // the scrim, outside the card
            verify(!row.dialogOpen);
            compare(root.events, []);
        }

        function test_dialogNeverClosesItself() {
            const dialog = createTemporaryObject(dialogComponent, root,
                                                 { options: ["NES", "SNES"], selected: "SNES" });
            dialog.open();
            tryCompare(dialog, "opened", true);
            keyClick(Qt.Key_Escape);
            const rows = itemsOf(dialog.contentItem, (i) => i.hasOwnProperty("isSelected"));
            mouseClick(rows[0]);
            compare(root.events, ["dismissed", "NES"]);
            verify(dialog.visible);

            const empty = createTemporaryObject(dialogComponent, root, { options: [] });
            empty.open();
            tryCompare(empty, "opened", true);
            compare(itemsOf(empty.contentItem, (i) => i.hasOwnProperty("isSelected")).length, 0);
        }

        function findDialog(row) {
            for (let i = 0; i < row.data.length; ++i) {
                if (row.data[i].hasOwnProperty("dismissRequested")) return row.data[i];
            }
            return null;
        }
    }
}
