import QtQuick
import QtTest
import Cartavo
import ComponentTests

// The Search tab's screen over a title search on the fake catalog: where the field stands, what
// the results area shows, the as-typed row and its dialog, and the console chooser.
Item {
    id: root
    width: 480
    height: 800

    Component {
        id: screenComponent
        LookUpScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "LookUpScreen"
        when: windowShown

        function cleanup() {
            root.width = 480;
        }

        function make(failTyped) {
            const viewModel = TestSupport.titleSearch(failTyped === true);
            const screen = createTemporaryObject(screenComponent, root, {viewModel: viewModel});
            // The console list is read once, in a task of its own.
            tryVerify(() => viewModel.allConsoles.length === 12);
            return screen;
        }

        // What the quiet time of typing waits for, then the answer's delivery.
        function search(screen, text) {
            screen.viewModel.setText(text);
            TestSupport.advance(200);
            tryVerify(() => !screen.viewModel.searching && !screen.viewModel.idle
                      && findChild(screen, "asTyped") !== null
                      && list(screen).count === screen.viewModel.resultCount);
        }

        function list(screen) {
            return findChild(screen, "lookUpResults");
        }

        function test_theFieldStandsInTheBarBelow480() {
            const cases = [{width: 479, inBar: true}, {width: 480, inBar: false}];
            for (const c of cases) {
                root.width = c.width;
                const screen = make();
                waitForRendering(screen);
                const field = findChild(screen, "lookUpField");
                verify(field !== null && field.visible, c.width + ": no field");
                const top = field.mapToItem(screen, 0, 0).y;
                compare(top < 64, c.inBar, c.width + ": field at " + top);
                screen.destroy();
            }
        }

        function test_blankTextShowsTheHintAndNoAsTypedRow() {
            const screen = make();
            screen.viewModel.setText("   ");
            TestSupport.advance(200);
            verify(screen.viewModel.idle);
            verify(findChild(screen, "lookUpHint").visible);
            verify(!list(screen).visible, "no hits and no as-typed row");
        }

        function test_hitsComeFirstAndTheAsTypedRowLastWithTheTrimmedTitle() {
            const screen = make();
            search(screen, "  mario  ");
            const view = list(screen);
            verify(view.visible);
            compare(view.count, 3);
            const asTyped = findChild(screen, "asTyped");
            verify(asTyped.text.indexOf("\u201Cmario\u201D") >= 0, asTyped.text);
            verify(asTyped.text.indexOf("Not listed") === 0, asTyped.text);
            tryVerify(() => view.itemAtIndex(2) !== null);
            verify(asTyped.y > view.itemAtIndex(2).y, "the as-typed row is not last");

            search(screen, "zelda");
            compare(view.count, 0);
            verify(findChild(screen, "asTyped").text.indexOf("No match") === 0);
        }

        function test_theAsTypedRowOpensTheDialogWithTheTitleAndTheConsole() {
            const screen = make();
            search(screen, " mario ");
            mouseClick(findChild(screen, "asTyped"));
            const dialog = findChild(screen, "lookUpEntry");
            tryVerify(() => dialog.visible);
            compare(dialog.typedTitle, "mario");
            compare(dialog.typedPlatform, "", "no console chosen: no platform");
            dialog.dismiss();
            verify(!screen.typing);
            tryVerify(() => !dialog.visible);

            screen.viewModel.selectConsole("snes");
            TestSupport.advance(200);
            tryVerify(() => !screen.viewModel.searching && findChild(screen, "asTyped") !== null);
            mouseClick(findChild(screen, "asTyped"));
            tryVerify(() => screen.typing);
            compare(dialog.typedPlatform, "Super Nintendo");
        }

        function test_aTypedTitleThatCannotBeSavedComesBackInTheDialog() {
            const screen = make(true);
            search(screen, "zelda");
            mouseClick(findChild(screen, "asTyped"));
            const dialog = findChild(screen, "lookUpEntry");
            tryVerify(() => dialog.visible);
            screen.entryFields.platform = "NES";
            dialog.confirm("zelda", "NES");
            verify(!screen.typing, "the dialog closes before the lookup");
            tryVerify(() => screen.typing);
            compare(dialog.typedTitle, "zelda");
            compare(dialog.typedPlatform, "NES");
            compare(TestSupport.savedTitles().indexOf("zelda"), -1);
        }

        function test_theChooserKeepsTheChosenConsoleAndItsChipClearsIt() {
            const screen = make();
            search(screen, "mario");
            const more = findChild(screen, "moreConsoles");
            verify(more.visible, "12 consoles, 8 chips: More is offered");
            const chips = findChild(screen, "consoleChips");
            chips.positionViewAtEnd();
            mouseClick(more);
            const chooser = findChild(screen, "consoleChooser");
            tryVerify(() => chooser.visible);
            chooser.pick("nes");
            verify(!screen.choosingConsole);
            compare(screen.viewModel.console, "nes");
            // The chosen console joins after the first eight chips.
            tryVerify(() => screen.viewModel.shownConsoles.length === 9);
            compare(screen.viewModel.shownConsoles[8].key, "nes");

            screen.choosingConsole = true;
            tryVerify(() => chooser.visible);
            chooser.pick("nes");
            compare(screen.viewModel.console, "nes", "picked again: still chosen");

            // Chosen anew from the row's start, the row scrolls to its chip; a tap on it clears
            // the filter.
            chips.positionViewAtBeginning();
            screen.viewModel.selectConsole("");
            screen.viewModel.selectConsole("nes");
            tryVerify(() => chips.atXEnd && inSight(chips, findChild(screen, "chip_nes")));
            mouseClick(findChild(screen, "chip_nes"));
            compare(screen.viewModel.console, "");
        }

        function inSight(row, chip) {
            if (chip === null)
                return false;
            // Within a pixel: the view places chips of fractional widths at whole pixels.
            const x = chip.mapToItem(row, 0, 0).x;
            return x > -1 && x + chip.width < row.width + 1;
        }

        // The row makes only the chips in sight, yet Tab goes through All, every console's chip
        // and More in order, each brought into sight, and Shift+Tab comes back the same way.
        function test_tabGoesThroughEveryChipInOrder() {
            const screen = make();
            tryVerify(() => screen.viewModel.shownConsoles.length === 8);
            const chips = findChild(screen, "consoleChips");
            const names = ["allConsoles"].concat(
                screen.viewModel.shownConsoles.map(console => "chip_" + console.key),
                ["moreConsoles"]);
            findChild(screen, "allConsoles").forceActiveFocus(Qt.TabFocusReason);
            for (let i = 0; i < names.length; ++i) {
                if (i > 0)
                    keyClick(Qt.Key_Tab);
                const focused = root.Window.activeFocusItem;
                compare(focused.objectName, names[i], "Tab " + i);
                verify(inSight(chips, focused), names[i] + " is out of sight");
            }
            verify(!chips.atXBeginning, "the row never scrolled");
            for (let i = names.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier);
                const focused = root.Window.activeFocusItem;
                compare(focused.objectName, names[i], "Shift+Tab " + i);
                verify(inSight(chips, focused), names[i] + " is out of sight");
            }
        }

        function test_theClearButtonEmptiesTheFieldAndBringsTheHintBack() {
            const screen = make();
            search(screen, "mario");
            const clear = findChild(screen, "clearSearch");
            verify(clear.visible);
            mouseClick(clear);
            compare(findChild(screen, "lookUpField").text, "");
            tryVerify(() => screen.viewModel.idle);
            verify(!list(screen).visible);
        }

        function test_aTappedHitIsSavedAsAScan() {
            const screen = make();
            search(screen, "paint");
            const view = list(screen);
            compare(view.count, 1);
            // The row's delegate is made at the list's next layout.
            tryVerify(() => view.itemAtIndex(0) !== null, 5000, "the hit's row is never made");
            mouseClick(view.itemAtIndex(0));
            tryVerify(() => TestSupport.savedTitles().indexOf("Mario Paint") >= 0);
        }
    }
}
