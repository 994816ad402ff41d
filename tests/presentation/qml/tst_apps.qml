import QtQuick
import QtTest
import Cartavo
import ComponentTests

// The maker's apps page: every action button is as wide as the others, whatever the language.
// The about page: the app, its version and the credit of the game catalog's lists.
Item {
    id: root
    width: 420
    height: 700

    Component {
        id: screenComponent
        AppsScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "AppsScreen"
        when: windowShown

        function cleanup() {
            TestSupport.useLanguage("ENGLISH");
        }

        function buttonWidths(screen) {
            const ids = ["open", "install", "com.halvex.cartavo", "view"];
            const widths = [];
            for (let i = 0; i < ids.length; ++i) {
                const button = findChild(screen, "action_" + ids[i]);
                verify(button !== null, "no button for " + ids[i]);
                verify(button.width >= button.implicitWidth, ids[i] + " is cut");
                widths.push(button.width);
            }
            return widths;
        }

        function test_actionButtonsShareOneWidthInEachLanguage() {
            const viewModel = TestSupport.appsWithEveryAction();
            const screen = createTemporaryObject(screenComponent, root, {viewModel: viewModel});
            tryCompare(viewModel, "status", "Ready");
            waitForRendering(screen);

            const labels = [];
            for (const language of ["ENGLISH", "GERMAN"]) {
                TestSupport.useLanguage(language);
                waitForRendering(screen);
                const widths = buttonWidths(screen);
                for (let i = 1; i < widths.length; ++i)
                    compare(widths[i], widths[0], language + ": button " + i);
                labels.push(findChild(screen, "action_install").text);
            }
            verify(labels[0] !== labels[1], "the language did not change the labels");
        }
    }

    Component {
        id: aboutComponent
        AboutScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "AboutScreen"
        when: windowShown

        function cleanup() {
            TestSupport.useLanguage("ENGLISH");
        }

        function test_namesTheAppItsVersionAndTheCatalogsSourceAndLicence() {
            const screen = createTemporaryObject(aboutComponent, root);
            waitForRendering(screen);
            compare(findChild(screen, "appName").text, "Cartavo");
            const version = findChild(screen, "versionRow").headline;
            verify(version.length > 0 && version !== "Unknown", version);

            const catalog = findChild(screen, "catalogRow");
            compare(catalog.overline, "Game catalog");
            compare(catalog.headline, "libretro-database");
            verify(catalog.supporting.indexOf("libretro-database project") >= 0, catalog.supporting);
            const licence = findChild(screen, "catalogLicenceRow");
            compare(licence.headline, "CC BY-SA 4.0");
            verify(licence.supporting.indexOf("Creative Commons BY-SA 4.0") >= 0,
                   licence.supporting);

            // The credit is in the reader's language; the names stay as they are.
            TestSupport.useLanguage("GERMAN");
            compare(catalog.overline, "Spielekatalog");
            compare(catalog.headline, "libretro-database");
        }
    }
}
