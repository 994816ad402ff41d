import QtQuick
import QtTest
import Cartavo

// The first run's region question and the service-key notice: what they show and what they
// report.
Item {
    id: root
    width: 400
    height: 800

    property var events: []

    Component {
        id: questionComponent
        RegionQuestion {
            visible: true
            onChoose: (market) => root.events.push(market)
        }
    }
    Component {
        id: noticeComponent
        ApiKeysNotice {
            width: 400
            onRetry: root.events.push("retry")
        }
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
    function named(parent, name) {
        return itemsOf(parent, (item) => item.objectName === name)[0];
    }
    function rowsOf(choices) {
        return itemsOf(choices, (item) => item.hasOwnProperty("isSelected"));
    }

    TestCase {
        name: "Root"
        when: windowShown

        function init() {
            root.events = [];
        }

        // The device's market is preselected and marked; another pick and Continue choose it;
        // nothing but Continue answers.
        function test_questionStartsAtTheDetectedMarket() {
            const question = createTemporaryObject(questionComponent, root, { detected: "UK" });
            const overlay = question.parent;
            const choices = named(overlay, "regionChoices");
            tryVerify(() => rowsOf(choices).length === 8);
            const rows = rowsOf(choices);
            compare(rows.filter((r) => r.isSelected).map((r) => r.modelData.market), ["UK"]);
            compare(rows.filter((r) => r.noteText.length > 0).map((r) => r.modelData.market),
                    ["UK"]);

            keyClick(Qt.Key_Escape);
            mouseClick(overlay, 2, 2);  // the scrim
            compare(root.events, []);
            verify(question.visible);

            mouseClick(rows[6]);  // Italy
            mouseClick(named(overlay, "regionContinue"));
            compare(root.events, ["ITALY"]);
        }

        function test_withoutADetectedMarketTheUnitedStatesIsPreselectedUnmarked() {
            const question = createTemporaryObject(questionComponent, root, { detected: "" });
            const rows = rowsOf(named(question.parent, "regionChoices"));
            compare(rows.filter((r) => r.isSelected).map((r) => r.modelData.market), ["US"]);
            compare(rows.filter((r) => r.noteText.length > 0).length, 0);
            mouseClick(named(question.parent, "regionContinue"));
            compare(root.events, ["US"]);
        }

        // No message: nothing and no height. A message: the band with the words, and Retry only
        // while the repository retries.
        function test_noticeShowsItsMessageAndRetryOnlyWhileRetrying() {
            const notice = createTemporaryObject(noticeComponent, root, { message: "" });
            verify(!notice.visible);
            compare(notice.height, 0);

            notice.message = "AI recognition and prices are unavailable (no connection).";
            tryVerify(() => notice.height > 30);
            const retry = named(notice, "keysRetry");
            verify(!retry.visible);

            notice.retrying = true;
            tryVerify(() => retry.visible && retry.width > 0);
            mouseClick(retry);
            compare(root.events, ["retry"]);
        }
    }
}
