import QtQuick
import QtTest
import Cartavo
import ComponentTests

// The game entry dialog with a counting suggestion source, in virtual time: quiet-time look-ups,
// picking a suggestion, confirming trimmed values and the keyboard.
Item {
    id: root
    width: 420
    height: 700

    property var confirmed: []
    property int dismissed: 0

    Component {
        id: dialogComponent
        GameEntryDialog {
            heading: "Which game is it?"
            confirmLabel: "Get price"
            onConfirm: (title, platform) => root.confirmed.push([title, platform])
            onDismiss: root.dismissed++
        }
    }
    Component {
        id: fieldsComponent
        GameEntryFields {}
    }

    function itemsOf(parent, pred) {
        let found = [];
        for (let i = 0; i < parent.children.length; ++i) {
            const child = parent.children[i];
            if (pred(child)) found.push(child);
            found = found.concat(itemsOf(child, pred));
        }
        return found;
    }

    TestCase {
        name: "GameEntryDialog"
        when: windowShown

        property var dialog: null
        property var source: null

        function games(count) {
            const rows = [];
            for (let i = 1; i <= count; ++i) {
                rows.push({ title: "Super Mario " + i, platformName: "Super Nintendo Entertainment System" });
            }
            return rows;
        }

        function openDialog(properties) {
            dialog = createTemporaryObject(dialogComponent, root, properties);
            dialog.open();
            tryCompare(dialog, "opened", true);
            return dialog;
        }
        function titleField() {
            return itemsOf(dialog.contentItem, (i) => i.label === Texts.components.gameTitleLabel)[0];
        }
        function consoleField() {
            return itemsOf(dialog.contentItem, (i) => i.label === Texts.components.consoleLabel)[0];
        }
        function confirmButton() {
            return itemsOf(dialog.contentItem, (i) => i.text === "Get price")[0];
        }
        function suggestionRows() {
            return itemsOf(dialog.contentItem, (i) => i.modelData !== undefined
                                              && i.modelData.label !== undefined && i.visible);
        }

        function init() {
            root.confirmed = [];
            root.dismissed = 0;
            source = TestSupport.suggestions(games(8));
        }

        function test_typingQuicklyAsksOnceForTheLastTitle() {
            openDialog({ suggestions: source.source });
            verify(titleField().activeFocus);
            for (const key of [Qt.Key_M, Qt.Key_A, Qt.Key_R, Qt.Key_I, Qt.Key_O]) {
                keyClick(key);
                TestSupport.advance(40);
            }
            compare(dialog.fields.title, "mario");
            compare(source.calls, 0);
            TestSupport.advance(250);
            tryCompare(source, "calls", 1);
            compare(source.lastTitle, "mario");
            // Eight answers, five rows, with the console's short name.
            tryCompare(dialog.suggestionRows, "length", 5);
            compare(dialog.suggestionRows[0].label, "Super Mario 1 \u00B7 SNES");
        }

        function test_pickingASuggestionFillsTheFullConsoleName() {
            openDialog({ suggestions: source.source });
            dialog.fields.title = "Super";
            TestSupport.advance(250);
            tryCompare(dialog.suggestionRows, "length", 5);
            waitForRendering(dialog.contentItem);
            const rows = suggestionRows();
            compare(rows.length, 5);
            mouseClick(rows[1]);
            compare(dialog.fields.title, "Super Mario 2");
            compare(dialog.fields.platform, "Super Nintendo Entertainment System");
            compare(dialog.fields.picked, "Super Mario 2");
            compare(dialog.suggestionRows.length, 0);
            TestSupport.advance(1000);
            compare(source.calls, 1);

            // Editing the title afterwards brings suggestions back after the quiet time.
            dialog.fields.title = "Super Mario";
            TestSupport.advance(250);
            tryCompare(source, "calls", 2);
            tryCompare(dialog.suggestionRows, "length", 5);
        }

        function test_prefilledTitleIsLookedUpWithoutTyping() {
            const fields = createTemporaryObject(fieldsComponent, root,
                                                 { title: "Zelda", platform: "NES" });
            openDialog({ suggestions: source.source, fields: fields });
            compare(titleField().text, "Zelda");
            compare(consoleField().text, "NES");
            TestSupport.advance(250);
            tryCompare(source, "calls", 1);
            compare(source.lastTitle, "Zelda");
        }

        function test_withoutASourceNoRowIsEverShown() {
            openDialog({});
            dialog.fields.title = "Super Mario";
            TestSupport.advance(1000);
            compare(dialog.suggestionRows.length, 0);
            compare(suggestionRows().length, 0);
        }

        function test_confirmNeedsATitleAndTrimsBothFields() {
            openDialog({});
            verify(!confirmButton().enabled);
            dialog.fields.title = "   ";
            verify(!confirmButton().enabled);
            consoleField().forceActiveFocus();
            keyClick(Qt.Key_Return);  // Done with a blank title does nothing
            compare(root.confirmed, []);

            dialog.fields.title = "  Chrono Trigger ";
            dialog.fields.platform = " snes  ";
            verify(confirmButton().enabled);
            mouseClick(confirmButton());
            compare(root.confirmed, [["Chrono Trigger", "snes"]]);

            // Done on the console field confirms like the button; an empty console is fine.
            dialog.fields.platform = "";
            consoleField().forceActiveFocus();
            keyClick(Qt.Key_Return);
            compare(root.confirmed[1], ["Chrono Trigger", ""]);
            // The dialog leaves closing to its caller.
            verify(dialog.visible);
        }

        function test_enterOnTheTitleMovesToTheConsole() {
            openDialog({});
            keyClick(Qt.Key_S);
            keyClick(Qt.Key_Return);
            verify(consoleField().activeFocus);
            compare(root.confirmed, []);
        }

        function test_cancelAndEscapeDismiss() {
            openDialog({});
            const cancel = itemsOf(dialog.contentItem, (i) => i.text === Texts.common.cancel)[0];
            mouseClick(cancel);
            keyClick(Qt.Key_Escape);
            compare(root.dismissed, 2);
            compare(root.confirmed, []);
        }

        function test_headingShowsOnTheDesktop() {
            openDialog({});
            verify(dialog.showHeading);
            const heading = itemsOf(dialog.contentItem, (i) => i.text === "Which game is it?")[0];
            verify(heading.visible);
        }
    }
}
