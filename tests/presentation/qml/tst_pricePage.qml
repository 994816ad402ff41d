import QtQuick
import QtTest
import Cartavo
import ComponentTests

// The price page's frame: a top bar with its close button only in the side pane, a loading
// indicator until there is a page, and a column never wider than the readable width.
Item {
    id: root
    width: 1000
    height: 700

    property int closed: 0

    Component {
        id: pageComponent
        GameDetail {
            anchors.fill: parent
            onClose: root.closed++
        }
    }

    Component {
        id: notesComponent
        SourceNotes {
            width: 400
        }
    }

    TestCase {
        name: "PricePage"
        when: windowShown

        function test_onlyTheSidePaneHasATopBar() {
            TestSupport.useLanguage("ENGLISH");
            const page = createTemporaryObject(pageComponent, root);
            const content = findChild(page, "pageContent");
            verify(content);
            compare(content.y, 0);
            page.hasTopBar = true;
            tryCompare(content, "y", 64);
            const close = findChild(page, "closePage");
            mouseClick(close);
            compare(root.closed, 1);
            mouseClick(close);
            compare(root.closed, 2);
        }

        function test_withoutAPageOnlyTheIndicatorShows() {
            const page = createTemporaryObject(pageComponent, root);
            const content = findChild(page, "pageContent");
            compare(content.kind, "Loading");
            const column = findChild(content, "pageColumn");
            compare(column.width, 600);  // 640 less 20 px at each side
            compare(column.x, 200);
            verify(findChild(content, "pageLoading").visible);
            verify(!findChild(content, "pageError").visible);
            verify(content.contentHeight >= 240);
        }

        // The notes once lost to the column's id, which hid them whatever they said.
        function test_theNotesUnderThePricesShowWhenThereAreSome() {
            const notes = createTemporaryObject(notesComponent, root);
            verify(!notes.visible);
            notes.notes = [TestSupport.sourceNote("The price guide didn't answer.", true)];
            verify(notes.visible);
            tryVerify(() => notes.height > 0);
            const line = notes.children[0];
            compare(line.text, "The price guide didn't answer.");
            compare(line.color, Theme.colors.error);
        }
    }
}
