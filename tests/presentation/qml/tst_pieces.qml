import QtQuick
import QtTest
import Cartavo
import ComponentTests

// The pricing region choices, the scan picture and its cover, and the small pieces: back
// button, emoji badge, sparkline, text copier and sharer.
Item {
    id: root
    width: 400
    height: 800

    property var chosen: []

    Component {
        id: regionsComponent
        PricingRegionChoices {
            width: 360
            onSelect: (market) => root.chosen.push(market)
        }
    }
    Component {
        id: pictureComponent
        ScanPicture {
            width: 56
            height: 56
        }
    }
    Component {
        id: backComponent
        BackButton {}
    }
    Component {
        id: emojiComponent
        ShapedEmoji {
            emoji: "🎮"
        }
    }
    Component {
        id: sparklineComponent
        Sparkline {
            width: 100
            height: 28
            color: "teal"
            contentDescription: "Value over 30 days"
        }
    }
    Component {
        id: copierComponent
        TextCopier {}
    }
    Component {
        id: sharerComponent
        TextSharer {}
    }

    function rowsOf(regions) {
        const rows = [];
        for (let i = 0; i < regions.children.length; ++i) {
            if (regions.children[i].hasOwnProperty("isSelected")) rows.push(regions.children[i]);
        }
        return rows;
    }
    function textsOf(item) {
        let found = [];
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (child.hasOwnProperty("textStyle") && child.visible) found.push(child.text);
            found = found.concat(textsOf(child));
        }
        return found;
    }

    TestCase {
        name: "Pieces"
        when: windowShown

        function init() {
            root.chosen = [];
            TestSupport.useLanguage("ENGLISH");
        }

        function test_eightRegionsInOrderInEveryLanguage() {
            const regions = createTemporaryObject(regionsComponent, root, { selected: "UK" });
            for (const language of ["ENGLISH", "GERMAN", "FRENCH", "ITALIAN", "SPANISH"]) {
                TestSupport.useLanguage(language);
                const rows = rowsOf(regions);
                compare(rows.map((r) => r.modelData.market),
                        ["US", "CANADA", "UK", "AUSTRALIA", "GERMANY", "FRANCE", "ITALY", "SPAIN"]);
                compare(rows.map((r) => r.modelData.name), Markets.entries.map((e) => e.name));
            }
            TestSupport.useLanguage("ENGLISH");
            const rows = rowsOf(regions);
            compare(textsOf(rows[0]), ["United States", "US dollars"]);
            compare(textsOf(rows[4]), ["Germany", "Euro"]);
            compare(rows.map((r) => r.isSelected).indexOf(true), 2);
        }

        function test_tappingReportsTheMarketAgainForTheSelectedRow() {
            const regions = createTemporaryObject(regionsComponent, root, { selected: "UK" });
            const rows = rowsOf(regions);
            mouseClick(rows[2]);
            mouseClick(rows[7]);
            compare(root.chosen, ["UK", "SPAIN"]);
            compare(rows[2].Accessible.role, Accessible.RadioButton);
        }

        function test_aNoteShowsInItsMarketsRowOnly() {
            const regions = createTemporaryObject(regionsComponent, root, {
                selected: "US", note: { market: "CANADA", text: "Your phone's region" }
            });
            const rows = rowsOf(regions);
            compare(rows.map((r) => textsOf(r).length), [2, 3, 2, 2, 2, 2, 2, 2]);
            compare(textsOf(rows[1])[2], "Your phone's region");
            const plain = createTemporaryObject(regionsComponent, root, { selected: "US" });
            compare(rowsOf(plain).map((r) => textsOf(r).length), [2, 2, 2, 2, 2, 2, 2, 2]);
        }

        function test_rowPadding() {
            const regions = createTemporaryObject(regionsComponent, root, { selected: "US" });
            const row = rowsOf(regions)[0];
            compare([row.leftPadding, row.topPadding], [16, 10]);
            regions.rowHorizontalPadding = 0;
            regions.rowVerticalPadding = 8;
            compare([row.leftPadding, row.rightPadding, row.topPadding, row.bottomPadding], [0, 0, 8, 8]);
        }

        function test_aPhotoShowsWithoutACoverLookUp() {
            const before = TestSupport.coverLookUps;
            const picture = createTemporaryObject(pictureComponent, root, {
                imageUri: TestSupport.samplePhoto(), gameTitle: "Super Metroid", gamePlatform: "SNES"
            });
            TestSupport.advance(0);
            compare(TestSupport.coverLookUps, before);
            compare(picture.coverAddress, "");
            verify(picture.hasPhoto);
        }

        function test_withoutPhotoTheCoverArrivesAfterTheLookUp() {
            const picture = createTemporaryObject(pictureComponent, root, {
                gameTitle: "Super Metroid", gamePlatform: "Super Nintendo Entertainment System"
            });
            compare(picture.coverAddress, "");
            TestSupport.advance(0);
            tryCompare(picture, "coverAddress",
                       "https://images.igdb.com/igdb/image/upload/t_cover_small/co1abc.jpg");

            // Known from before: shown on the first frame.
            const again = createTemporaryObject(pictureComponent, root, {
                gameTitle: "Super Metroid", gamePlatform: "Super Nintendo Entertainment System"
            });
            compare(again.coverAddress,
                    "https://images.igdb.com/igdb/image/upload/t_cover_small/co1abc.jpg");

            // No cover in the catalog: the placeholder stays, and it is asked once per process.
            const lookUps = TestSupport.coverLookUps;
            createTemporaryObject(pictureComponent, root, { gameTitle: "Obscure", gamePlatform: "NES" });
            TestSupport.advance(0);
            const other = createTemporaryObject(pictureComponent, root, { gameTitle: "Obscure", gamePlatform: "NES" });
            TestSupport.advance(0);
            compare(other.coverAddress, "");
            compare(TestSupport.coverLookUps, lookUps + 1);
        }

        function test_backButtonIsNamedInTheActiveLanguage() {
            const back = createTemporaryObject(backComponent, root);
            compare(back.Accessible.name, "Back");
            TestSupport.useLanguage("GERMAN");
            compare(back.Accessible.name, Texts.common.back);
            verify(back.Accessible.name !== "Back");
            let clicks = 0;
            back.clicked.connect(() => ++clicks);
            mouseClick(back);
            compare(clicks, 1);
        }

        function test_emojiBadgeIsDecorationOnly() {
            const badge = createTemporaryObject(emojiComponent, root);
            compare([badge.width, badge.height], [96, 96]);
            verify(badge.Accessible.ignored);
        }

        function test_sparklineIsOnePictureWithItsDescription() {
            const line = createTemporaryObject(sparklineComponent, root, { values: [1, 2, 3] });
            compare(line.Accessible.role, Accessible.Graphic);
            compare(line.Accessible.name, "Value over 30 days");
            compare(line.values.length, 3);
            line.times = [0, 1, 10];
            compare(line.times, [0, 1, 10]);
            line.times = null;
            compare(line.times, null);
        }

        function test_copyingAndSharingTextReplaceTheClipboard() {
            const copier = createTemporaryObject(copierComponent, root);
            copier.copy("first");
            compare(TestSupport.clipboardText(), "first");
            const sharer = createTemporaryObject(sharerComponent, root);
            sharer.share("Super Metroid: $45.00");
            compare(TestSupport.clipboardText(), "Super Metroid: $45.00");
        }
    }
}
