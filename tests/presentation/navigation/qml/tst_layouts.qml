import QtQuick
import QtTest
import Cartavo

Item {
    id: root
    width: 1000
    height: 600

    TwoPane {
        id: panes
        x: 100
        width: 900
        height: 600
        first: first
        second: second

        Item {
            id: first
        }
        Item {
            id: second
        }
    }

    WordsWithAside {
        id: aside
        width: 360
        Text {
            id: words
            wrapMode: Text.Wrap
            font.pixelSize: 16
            text: "short words here"
        }
        Rectangle {
            width: 120
            height: 30
        }
    }

    TestCase {
        name: "Layouts"
        when: windowShown

        // Without a fold the second pane takes secondPaneWidth at the right; a hinge moves the
        // split onto its edges, measured from the window's left, with nothing on the hinge.
        function test_twoPaneFollowsTheHinge() {
            panes.folds = [];
            tryCompare(panes, "secondStart", 900 - Adaptive.secondPaneWidth(900));
            compare(first.width, panes.secondStart);
            compare(second.x + second.width, 900);

            panes.folds = [{left: 500, top: 0, right: 520, bottom: 600, isVertical: true,
                            isSeparating: true}];
            tryCompare(panes, "firstWidth", 400);
            compare(panes.secondStart, 420);
            compare(second.x, 420);
            compare(first.width, 400);

            second.visible = false;
            tryCompare(first, "width", 900);
            second.visible = true;
        }

        // The aside moves below the words only when a word would not fit beside it.
        function test_wordsWithAside() {
            words.text = "short words here";
            tryCompare(aside, "stacked", false);
            words.text = "Incomprehensibilities" + "x".repeat(30);
            tryCompare(aside, "stacked", true);
            compare(words.width, 360);
        }
    }
}
