import QtQuick
import QtTest
import Cartavo
import ComponentTests

// The listing draft dialog: each part goes to the clipboard as the marketplace's form takes it,
// and only the part copied last reads as copied.
Item {
    id: root
    width: 600
    height: 800

    property int dismissed: 0

    Component {
        id: dialogComponent
        ListingDraftDialog {
            draft: TestSupport.listingDraft("Super Mario World SNES Cartridge Only Authentic",
                                            "Title (47/80)", "\u20AC1,234.56", "1.234,56",
                                            "Super Mario World for SNES.\n[Describe label]")
            onDismiss: root.dismissed++
        }
    }

    TestCase {
        name: "ListingDraftDialog"
        when: windowShown

        function open() {
            TestSupport.useLanguage("ENGLISH");
            const dialog = createTemporaryObject(dialogComponent, root);
            dialog.visible = true;
            tryCompare(dialog, "opened", true);
            return dialog;
        }

        function test_eachPartIsCopiedAndMarked() {
            const dialog = open();
            const title = findChild(dialog.contentItem, "copy-title");
            const price = findChild(dialog.contentItem, "copy-price");
            const description = findChild(dialog.contentItem, "copy-description");
            verify(title && price && description);

            mouseClick(title);
            compare(TestSupport.clipboardText(), "Super Mario World SNES Cartridge Only Authentic");
            compare(title.text, Texts.price.copied);
            mouseClick(description);
            compare(TestSupport.clipboardText(), "Super Mario World for SNES.\n[Describe label]");
            compare(title.text, Texts.common.copy);
            compare(description.text, Texts.price.copied);
            // The price without its currency, in the marketplace's number style.
            mouseClick(price);
            compare(TestSupport.clipboardText(), "1.234,56");
            compare(description.text, Texts.common.copy);
        }

        function test_reopeningMarksNothing() {
            const dialog = open();
            mouseClick(findChild(dialog.contentItem, "copy-title"));
            dialog.visible = false;
            dialog.visible = true;
            tryCompare(dialog, "opened", true);
            compare(findChild(dialog.contentItem, "copy-title").text, Texts.common.copy);
            compare(root.dismissed, 0);
        }
    }
}
