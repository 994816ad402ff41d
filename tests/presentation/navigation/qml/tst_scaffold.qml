import QtQuick
import QtTest
import Cartavo

Item {
    id: root
    width: 599
    height: 800

    property var pages: []

    function pagesOf(kind) {
        return pages.filter(function (page) {
            return page.kind === kind;
        });
    }
    function pageOf(kind) {
        const found = pagesOf(kind);
        return found.length === 1 ? found[0] : null;
    }

    NavigatorModel {
        id: navigator
    }
    Component {
        id: pageComponent
        ScaffoldPage {
            registry: root.pages
        }
    }
    // A scaffold of its own, for what a fresh window builds.
    Component {
        id: freshScaffold
        Item {
            id: fresh
            anchors.fill: parent
            property var pages: []
            readonly property NavigatorModel navigator: NavigatorModel {}
            function kinds() {
                return pages.map(function (page) {
                    return page.kind;
                }).sort();
            }
            AppScaffold {
                anchors.fill: parent
                navigator: fresh.navigator
                entryProvider: function (kind) {
                    return freshPage;
                }
            }
            Component {
                id: freshPage
                ScaffoldPage {
                    registry: fresh.pages
                }
            }
        }
    }
    AppScaffold {
        id: scaffold
        anchors.fill: parent
        navigator: navigator
        entryProvider: function (kind) {
            return pageComponent;
        }
    }

    TestCase {
        name: "Scaffold"
        when: windowShown

        function init() {
            root.width = 599;
            navigator.selectTab("Scan");
            while (navigator.goBack()) {}
            tryCompare(scaffold, "rail", false);
            // Only the roots of the tabs shown so far are left, once the pages that left are gone.
            tryVerify(function () {
                return root.pages.every(function (page) {
                    return ["Scanner", "LookUp", "Own"].indexOf(page.kind) >= 0;
                });
            });
        }

        function type(item, text) {
            mouseClick(item);
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i]);
        }

        // Crossing the rail and the two-pane widths and back moves the pages between frames;
        // they stay the same items, with what was typed and where the list was scrolled.
        function test_frameChangeKeepsTypedTextAndScroll() {
            navigator.selectTab("Own");
            const own = root.pageOf("Own");
            verify(own !== null);
            type(own.field, "zelda");
            own.list.contentY = 1200;
            compare(own.field.text, "zelda");

            const widths = [600, 1000, 1200, 599];
            const frames = [[true, false], [true, true], [true, true], [false, false]];
            for (let i = 0; i < widths.length; ++i) {
                root.width = widths[i];
                tryCompare(scaffold, "rail", frames[i][0]);
                compare(scaffold.layout.twoPane, frames[i][1]);
                compare(root.pageOf("Own"), own);
                verify(own.visible);
                compare(own.field.text, "zelda");
                compare(own.list.contentY, 1200);
            }
        }

        // A tab's root is built when its tab is first shown, and lives on when another is;
        // a page opened on a tab not yet shown is built at once.
        function test_tabRootsAreBuiltWhenFirstShown() {
            const fresh = createTemporaryObject(freshScaffold, root);
            tryVerify(function () {
                return fresh.kinds().join() === "Scanner";
            });
            fresh.navigator.selectTab("Own");
            tryVerify(function () {
                return fresh.kinds().join() === "Own,Scanner";
            });
            const own = fresh.pages.filter(function (page) {
                return page.kind === "Own";
            })[0];
            fresh.navigator.selectTab("Scan");
            fresh.navigator.goTo("Settings");
            tryVerify(function () {
                return fresh.kinds().join() === "Own,Scanner,Settings";
            });
            verify(fresh.pages.indexOf(own) >= 0);
        }

        // A price page opened before the scaffold is in a window (as a start with a price page
        // to show does) opens its sheet once it is in one.
        function test_aSheetAskedForBeforeTheWindowOpensInIt() {
            const fresh = freshScaffold.createObject(null);
            fresh.navigator.goToPrice(4);
            fresh.parent = root;
            const sheet = findChild(fresh, "priceSheet");
            verify(sheet !== null);
            tryCompare(sheet, "visible", true);
            fresh.navigator.goBack();
            tryCompare(sheet, "visible", false);
            fresh.destroy();
        }

        // Two equal pages on the stack are two pages, each with its own state.
        function test_equalPagesKeepStatesApart() {
            navigator.goTo("Settings");
            const first = root.pagesOf("Settings");
            compare(first.length, 1);
            type(first[0].field, "a");
            navigator.goTo("Settings");
            const both = root.pagesOf("Settings");
            compare(both.length, 2);
            verify(both[1] !== first[0]);
            compare(both[1].field.text, "");
            verify(both[1].visible && !first[0].visible);
            navigator.goBack();
            tryCompare(first[0], "visible", true);
            compare(first[0].field.text, "a");
            // The page that left its stack is gone.
            tryVerify(function () {
                return root.pagesOf("Settings").length === 1;
            });
        }

        // Each gesture goes back once: Esc closes the sheet but leaves the list beneath it, the
        // mouse's back button (pressed and released) takes one more step, and a held key's
        // repeats take none.
        function test_oneStepBackPerGesture() {
            navigator.selectTab("Own");
            navigator.goTo("RecentScans");
            navigator.goToPrice(7);
            compare(navigator.backStack.length, 3);
            keyClick(Qt.Key_Escape);
            compare(navigator.backStack.length, 2);
            compare(navigator.currentTab, "Own");
            mouseClick(scaffold, 300, 400, Qt.BackButton);
            compare(navigator.backStack.length, 1);
            compare(navigator.currentTab, "Own");
            keyPress(Qt.Key_Left, Qt.AltModifier);
            keyPress(Qt.Key_Left, Qt.AltModifier);  // a repeat while held
            keyRelease(Qt.Key_Left, Qt.AltModifier);
            compare(navigator.currentTab, "Scan");
            compare(navigator.canGoBack, false);
        }

        // The sheet slides up over a scrim and goes back once when tapped outside, in the strip
        // above it, or dragged down.
        function test_sheetGoesBackOnATapOutsideOrADragDown() {
            const sheet = findChild(scaffold, "priceSheet");
            verify(sheet !== null);
            const gestures = [
                function () { mouseClick(scaffold, 300, 20); },
                function () { mouseDrag(scaffold, 300, 300, 0, 450); }
            ];
            for (let i = 0; i < gestures.length; ++i) {
                navigator.selectTab("Own");
                navigator.goToPrice(5);
                verify(sheet.modal && sheet.dim);
                tryCompare(sheet, "position", 1);
                compare(sheet.y, 48);
                gestures[i]();
                tryVerify(function () {
                    return navigator.backStack.length === 1;
                }, 2000, "gesture " + i);
                compare(navigator.currentTab, "Own");
                tryCompare(sheet, "visible", false);
            }
        }

        // A price page opened over a list is a sheet in one pane and the side pane in two; the
        // bar hides while it is open. The page moves between them as one item.
        function test_priceInSheetOrSidePane() {
            navigator.selectTab("Own");
            navigator.goToPrice(9);
            const price = root.pageOf("ScannedGameDetail");
            verify(price !== null);
            compare(price.scannedGameId, 9);
            const own = root.pageOf("Own");
            verify(own.visible);  // beneath the sheet
            compare(own.priceInPane, undefined);
            const bar = findChild(scaffold, "navigationBar");
            verify(!bar.visible);

            root.width = 1000;
            tryCompare(own, "priceInPane", 9);
            compare(root.pageOf("ScannedGameDetail"), price);
            tryVerify(function () {
                return price.width > 0 && price.width < root.width / 2;
            });
            verify(own.width > price.width);

            root.width = 599;
            tryCompare(own, "priceInPane", undefined);
            compare(root.pageOf("ScannedGameDetail"), price);
            tryCompare(price, "width", 599);

            navigator.goBack();
            tryVerify(function () {
                return root.pagesOf("ScannedGameDetail").length === 0;
            });
            verify(bar.visible);
        }

        // Settings, the maker's apps, about and the lot summary cover the rail; a price page
        // alone keeps it.
        function test_pagesCoverTheRail() {
            root.width = 700;
            tryCompare(scaffold, "rail", true);
            const rail = findChild(scaffold, "navigationRail");
            verify(rail !== null);
            navigator.goToPrice(3);
            verify(rail.visible);
            navigator.goTo("LotSummary");
            verify(!rail.visible);
            navigator.goBack();
            verify(rail.visible);
        }
    }
}
