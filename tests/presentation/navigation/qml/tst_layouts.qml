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

    SideBySideOrStacked {
        id: halves
        y: 100
        width: 360
        Text {
            id: left
            wrapMode: Text.Wrap
            font.pixelSize: 16
            text: "Loose"
        }
        Text {
            wrapMode: Text.Wrap
            font.pixelSize: 16
            text: "Complete in box"
        }
    }

    LabelsAndValues {
        id: grid
        y: 200
        width: 300
        Text {
            wrapMode: Text.Wrap
            text: "Year"
        }
        Text {
            id: value
            wrapMode: Text.Wrap
            text: "1991"
        }
    }

    // Texts whose natural widths fall between whole pixels.
    WordsWithAside {
        id: buttonAside
        y: 400
        width: 350
        Text {
            wrapMode: Text.Wrap
            text: "You own this"
        }
        TextButton {
            id: asideButton
            text: "+ Add copies"
        }
    }
    LabelsAndValues {
        y: 450
        width: 500
        Text {
            id: longLabel
            wrapMode: Text.Wrap
            font.pointSize: 9.97
            text: "Erschienen"
        }
        Text {
            wrapMode: Text.Wrap
            font.pointSize: 9.97
            text: "1991-08-23"
        }
    }

    ReadableWidth {
        id: readable
        y: 300
        width: 1000
        Rectangle {
            id: column
            implicitHeight: 20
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

        // Widths given to children round up to whole pixels: a hair less would elide a button's
        // label or break a word.
        function test_childrenKeepTheirWholeWidth() {
            tryVerify(() => asideButton.width >= asideButton.implicitWidth);
            verify(!asideButton.contentItem.truncated);
            compare(longLabel.lineCount, 1);
        }

        // The items hand their children's longest words and sizes to the rules and place them.
        function test_layoutItemsPlaceTheirChildren() {
            tryCompare(halves, "sideBySide", true);
            compare(left.width, 172);
            left.text = "W".repeat(40);  // one word wider than a half
            tryCompare(halves, "sideBySide", false);
            left.text = "Loose";
            tryCompare(halves, "sideBySide", true);

            // Short labels take a third of the width; values start after the gap.
            tryCompare(value, "x", 108);
            // Content fills the width up to the readable width, centred.
            tryCompare(column, "width", 640);
            compare(column.x, 180);
            readable.width = 400;
            tryCompare(column, "width", 400);
            compare(column.x, 0);
        }
    }
}
