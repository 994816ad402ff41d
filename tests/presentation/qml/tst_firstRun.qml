import QtQuick
import QtTest
import Cartavo

// The first run's sequence: the introduction's pages, Skip, Next and Get started, stepping back,
// and the region question with its way back to the pages.
Item {
    id: root
    width: 400
    height: 800

    property var chosen: []

    // Stands in for the view model: pages by whether there is a camera, and the page indicator.
    QtObject {
        id: fakeOnboarding
        property string detected: "CANADA"
        function pages(hasCamera) {
            return [
                { picture: "app_badge", title: "Welcome", body: "w", isBadge: true },
                hasCamera ? { picture: "ic_camera", title: "Scan", body: "s", isBadge: false }
                          : { picture: "ic_search", title: "Search", body: "s", isBadge: false },
                { picture: "ic_gamepad", title: "Own", body: "o", isBadge: false }
            ];
        }
        function pageOf(page, count) {
            return page + " of " + count;
        }
    }

    Component {
        id: firstRunComponent
        PricingRegionDialog {
            anchors.fill: parent
            onboarding: fakeOnboarding
            onChoose: (market) => root.chosen.push(market)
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
    TestCase {
        name: "FirstRun"
        when: windowShown

        function init() {
            root.chosen = [];
        }

        function overlay() {
            return root.Window.window.contentItem;
        }
        function find(name) {
            return itemsOf(overlay(), (item) => item.objectName === name && item.visible)[0];
        }

        function test_theSecondPageFollowsTheCamera() {
            for (const hasCamera of [true, false]) {
                const run = createTemporaryObject(firstRunComponent, root, { hasCamera: hasCamera });
                const intro = run.introduction;
                compare(intro.pages[1].picture, hasCamera ? "ic_camera" : "ic_search");
            }
        }

        function test_skipOpensTheQuestionAndBackReturnsToThePageLeft() {
            const run = createTemporaryObject(firstRunComponent, root, { hasCamera: true });
            const intro = run.introduction;
            tryVerify(() => intro.opened);
            compare(find("pageDots").description, "1 of 3");

            // Back on the first page stays there; a tap outside does nothing.
            keyClick(Qt.Key_Escape);
            mouseClick(overlay(), 2, 2);
            compare(intro.currentPage, 0);
            verify(intro.visible);

            mouseClick(find("onboardingNext"));
            compare(intro.currentPage, 1);
            compare(find("pageDots").description, "2 of 3");
            keyClick(Qt.Key_Escape);
            compare(intro.currentPage, 0);

            mouseClick(find("onboardingSkip"));
            verify(run.atRegion);
            tryVerify(() => find("regionContinue") !== undefined);
            keyClick(Qt.Key_Escape);
            verify(!run.atRegion);
            tryVerify(() => find("onboardingSkip") !== undefined);
            compare(intro.currentPage, 0, "the page that was left, with Skip");
        }

        function test_theLastPageGetsStartedAndContinueChoosesTheDetectedMarket() {
            const run = createTemporaryObject(firstRunComponent, root, { hasCamera: false });
            const intro = run.introduction;
            tryVerify(() => intro.opened);
            mouseClick(find("onboardingNext"));
            mouseClick(find("onboardingNext"));
            compare(intro.currentPage, 2);
            compare(find("onboardingSkip"), undefined, "no Skip on the last page");
            compare(find("onboardingNext").text, Texts.screens.getStarted);
            mouseClick(find("onboardingNext"));
            tryVerify(() => find("regionContinue") !== undefined);
            mouseClick(find("regionContinue"));
            compare(root.chosen, ["CANADA"]);
        }
    }
}
