import QtQuick
import QtTest
import Cartavo

// The base of the buttons: pointer and keyboard presses, what ends a press without a click,
// keyboard-only focus rings, checkable buttons, the layout of content and background, and the
// accessible role and name; and Enter and Return on every kind of button made on it.
Item {
    id: root
    width: 400
    height: 300

    Component {
        id: buttonComponent
        ButtonBase {
            x: 50
            y: 50
            width: 120
            height: 40
            leftPadding: 10
            rightPadding: 20
            topPadding: 4
            bottomPadding: 6
            leftInset: 2
            background: Rectangle {}
            contentItem: Item {}
        }
    }
    Component {
        id: otherComponent
        ButtonBase {
            x: 250
            y: 50
            width: 60
            height: 40
        }
    }

    TestCase {
        name: "ButtonBase"
        when: windowShown

        function make(component) {
            const button = createTemporaryObject(component, root);
            verify(button !== null);
            return button;
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, {
                "target": target,
                "signalName": signalName
            });
        }
        Component {
            id: spyComponent
            SignalSpy {}
        }

        function test_contentAndBackgroundFollowPaddingAndInsets() {
            const button = make(buttonComponent);
            compare(button.contentItem.x, 10);
            compare(button.contentItem.y, 4);
            compare(button.contentItem.width, 90);
            compare(button.contentItem.height, 30);
            compare(button.availableWidth, 90);
            compare(button.background.x, 2);
            compare(button.background.width, 118);
            verify(button.background.z < button.contentItem.z);
            button.width = 200;
            compare(button.contentItem.width, 170);
            compare(button.availableWidth, 170);
        }

        // A click inside clicks once; a release outside, or after the pointer left, cancels.
        function test_aPressEndsInAClickOnlyInside() {
            const button = make(buttonComponent);
            const clicked = spy(button, "clicked");
            const canceled = spy(button, "canceled");
            mouseClick(button);
            compare(clicked.count, 1);

            mousePress(button, 10, 10);
            verify(button.pressed);
            mouseMove(button, 300, 10);
            verify(!button.pressed);
            mouseMove(button, 20, 10);
            verify(button.pressed);
            mouseMove(button, 300, 10);
            mouseRelease(button, 300, 10);
            verify(!button.pressed);
            compare(clicked.count, 1);
            compare(canceled.count, 1);

            mouseClick(button, 10, 10, Qt.RightButton);
            verify(!button.pressed);
            compare(clicked.count, 1);
        }

        function test_aPressHeldLongEmitsPressAndHoldAndNoClick() {
            const button = make(buttonComponent);
            const clicked = spy(button, "clicked");
            const held = spy(button, "pressAndHold");
            const released = spy(button, "released");
            mousePress(button);
            held.wait(3000);
            mouseRelease(button);
            compare(released.count, 1);
            compare(clicked.count, 0);
            mouseClick(button);
            compare(clicked.count, 1);
        }

        // Space presses and clicks; the ring shows for Tab focus, not for a click's.
        function test_keyboardClicksAndFocusRingsAreTheKeyboardsOnly() {
            const button = make(buttonComponent);
            const other = make(otherComponent);
            const clicked = spy(button, "clicked");
            mouseClick(button);
            verify(button.activeFocus);
            verify(!button.visualFocus);

            other.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(button.activeFocus || other.activeFocus);
            const focused = button.activeFocus ? button : other;
            verify(focused.visualFocus);

            button.forceActiveFocus();
            keyPress(Qt.Key_Space);
            verify(button.pressed);
            keyRelease(Qt.Key_Space);
            verify(!button.pressed);
            compare(clicked.count, 2);

            button.focusPolicy = Qt.TabFocus;
            other.forceActiveFocus();
            mouseClick(button);
            verify(other.activeFocus);
            button.focusPolicy = Qt.NoFocus;
            verify(!button.activeFocusOnTab);
        }

        // Return and Enter (the keypad's too) press and click as Space does; only the key that
        // pressed clicks when let go, and a key with a modifier does nothing.
        function test_returnAndEnterClickAsSpaceDoes() {
            const button = make(buttonComponent);
            const clicked = spy(button, "clicked");
            button.forceActiveFocus();
            const keys = [[Qt.Key_Return, Qt.NoModifier], [Qt.Key_Enter, Qt.NoModifier],
                          [Qt.Key_Enter, Qt.KeypadModifier], [Qt.Key_Space, Qt.NoModifier]];
            for (let i = 0; i < keys.length; ++i) {
                keyPress(keys[i][0], keys[i][1]);
                verify(button.pressed, "key " + i);
                compare(clicked.count, i, "key " + i);
                keyRelease(keys[i][0], keys[i][1]);
                verify(!button.pressed, "key " + i);
                compare(clicked.count, i + 1, "key " + i);
            }
            keyPress(Qt.Key_Return);
            keyRelease(Qt.Key_Space);
            verify(button.pressed);
            keyRelease(Qt.Key_Return);
            compare(clicked.count, 5);
            keyClick(Qt.Key_Return, Qt.ControlModifier);
            keyClick(Qt.Key_A);
            compare(clicked.count, 5);
        }

        // A role and a name the QML gives stay; without them it is a button named by its text,
        // following the text.
        function test_accessibleRoleAndNameDefaultFromTheText() {
            const plain = createTemporaryQmlObject(
                "import Cartavo\nButtonBase { text: \"Save\" }", root);
            compare(plain.Accessible.role, Accessible.Button);
            compare(plain.Accessible.name, "Save");
            plain.text = "Saved";
            compare(plain.Accessible.name, "Saved");

            const given = createTemporaryQmlObject(
                "import QtQuick\nimport Cartavo\nButtonBase { text: \"3\"; "
                + "Accessible.role: Accessible.RadioButton; Accessible.name: \"Three copies\" }",
                root);
            compare(given.Accessible.role, Accessible.RadioButton);
            compare(given.Accessible.name, "Three copies");
            given.text = "4";
            compare(given.Accessible.name, "Three copies");
        }

        // Each kind of button the screens use, with what it needs to stand alone: focused, Return
        // and Enter click it once each (focused again between: a menu's button gives the focus to
        // the menu it opens).
        function test_returnAndEnterClickEveryKindOfButton_data() {
            return [
                { tag: "FilledButton", qml: "FilledButton { text: \"Go\" }" },
                { tag: "OutlinedButton", qml: "OutlinedButton { text: \"Go\" }" },
                { tag: "TextButton", qml: "TextButton { text: \"Go\" }" },
                { tag: "IconButton", qml: "IconButton { description: \"Close\" }" },
                { tag: "BackButton", qml: "BackButton {}" },
                { tag: "AssistChip", qml: "AssistChip { text: \"Go\" }" },
                { tag: "FilterChip", qml: "FilterChip { text: \"Go\" }" },
                { tag: "ConnectedButton", qml: "ConnectedButton { text: \"Go\" }" },
                { tag: "SegmentedListItem", qml: "SegmentedListItem { text: \"Go\" }" },
                { tag: "OverflowMenu", qml: "OverflowMenu {}" },
                { tag: "DetailsRow", qml: "DetailsRow {}" },
                { tag: "TabItem", qml: "TabItem { tab: \"Own\" }" },
                { tag: "LotBar", qml: "LotBar {}" },
                { tag: "LotScanChip", qml: "LotScanChip {}" },
                { tag: "ScanButton", qml: "ScanButton { text: \"Go\" }" },
                { tag: "AsTypedRow", qml: "AsTypedRow {}" },
            ];
        }
        function test_returnAndEnterClickEveryKindOfButton(data) {
            const button = createTemporaryQmlObject(
                "import QtQuick\nimport Cartavo\n" + data.qml, root);
            verify(button !== null);
            const clicked = spy(button, "clicked");
            button.forceActiveFocus(Qt.TabFocusReason);
            verify(button.activeFocus);
            keyClick(Qt.Key_Return);
            compare(clicked.count, 1);
            button.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Enter, Qt.KeypadModifier);
            compare(clicked.count, 2);
        }

        function test_aCheckableOneFlipsBeforeItsClick() {
            const button = make(buttonComponent);
            button.checkable = true;
            let checkedAtClick = null;
            button.clicked.connect(function () { checkedAtClick = button.checked; });
            mouseClick(button);
            compare(checkedAtClick, true);
            mouseClick(button);
            compare(button.checked, false);
            button.checkable = false;
            mouseClick(button);
            compare(button.checked, false);
        }

        // Disabling or hiding ends a press and the hover; without hover it is never hovered.
        function test_disablingEndsPressAndHover() {
            const button = make(buttonComponent);
            const clicked = spy(button, "clicked");
            mouseMove(button, 20, 20);
            tryCompare(button, "hovered", true);
            mousePress(button, 20, 20);
            button.enabled = false;
            verify(!button.pressed);
            verify(!button.hovered);
            mouseRelease(button, 20, 20);
            compare(clicked.count, 0);

            button.enabled = true;
            button.hoverEnabled = false;
            mouseMove(button, 30, 20);
            verify(!button.hovered);
        }
    }
}
