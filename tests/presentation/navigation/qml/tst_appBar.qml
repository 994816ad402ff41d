import QtQuick
import QtTest
import Cartavo

Item {
    id: root
    width: 600
    height: 400

    property var log: []

    NavigatorModel {
        id: navigator
    }
    AppBarAction {
        id: export_
        label: "Export"
        icon: Drawables.ic_export
        onTriggered: root.log.push("export, menu open: " + findMenu().menuOpen)
    }
    AppBarAction {
        id: disabled
        label: "Disabled"
        icon: Drawables.ic_add
        enabled: false
        onTriggered: root.log.push("disabled")
    }
    AppBarActions {
        id: bar
        navigator: navigator
        title: "Recent scans"
        hasBackButton: true
    }

    function findMenu() {
        for (let i = 0; i < bar.children.length; ++i) {
            if (bar.children[i].objectName === "overflowMenu")
                return bar.children[i];
        }
        return null;
    }

    TestCase {
        name: "AppBar"
        when: windowShown

        function init() {
            root.log = [];
            bar.screenActions = [];
            bar.maxWidth = Infinity;
            while (navigator.goBack()) {}
        }

        function test_slotsFollowTheWidth() {
            const title = bar.titleWidth;
            verify(title > 0);
            const reserved = title + 56 + 8;
            const cases = [
                // [bar width, screen actions, icons shown, menu]
                [Infinity, 1, 4, false],
                [reserved + 4 * 48, 1, 4, false],
                [reserved + 3 * 48, 1, 2, true],
                [reserved + 48, 0, 0, true],
                [reserved - 200, 1, 0, true],
            ];
            for (let i = 0; i < cases.length; ++i) {
                const [width, screenActions, shown, menu] = cases[i];
                bar.screenActions = screenActions > 0 ? [export_] : [];
                bar.maxWidth = width;
                compare(bar.shown, shown, "width " + width);
                compare(findMenu().visible, menu, "width " + width);
                compare(findMenu().actions.length, bar.actions.length - shown);
            }
            // The fixed actions are the first to move into the menu, About first.
            bar.screenActions = [export_];
            bar.maxWidth = reserved + 3 * 48;
            const inMenu = findMenu().actions;
            compare(inMenu.length, 2);
            compare(inMenu[0].label, Texts.common.apps);
            compare(inMenu[1].label, Texts.common.about);
        }

        // Choosing a menu item closes the menu, then runs the action; a disabled one does
        // nothing; the fixed actions open their pages.
        // Clicks apart, so that no two make a double click.
        function click(item) {
            wait(Qt.styleHints.mouseDoubleClickInterval + 20);
            mouseClick(item);
        }

        function test_menuRunsTheChosenAction() {
            bar.screenActions = [export_, disabled];
            bar.maxWidth = 0;
            const menu = findMenu();
            click(menu);
            tryCompare(menu, "menuOpen", true);
            const item = findChild(root.Window.window.contentItem, "menuItem-Export");
            verify(item !== null);
            click(item);
            compare(root.log, ["export, menu open: false"]);

            click(menu);
            tryCompare(menu, "menuOpen", true);
            click(findChild(root.Window.window.contentItem, "menuItem-Disabled"));
            compare(root.log.length, 1);
            keyClick(Qt.Key_Escape);
            tryCompare(menu, "menuOpen", false);

            click(menu);
            tryCompare(menu, "menuOpen", true);
            click(findChild(root.Window.window.contentItem, "menuItem-" + Texts.common.about));
            compare(navigator.backStack[navigator.backStack.length - 1].kind, "About");
        }
    }
}
