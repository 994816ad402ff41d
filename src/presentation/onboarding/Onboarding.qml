import QtQuick
import QtQuick.Layouts
import Cartavo

// The introduction before the region question: the pages side by side, swiped or stepped with
// Next, their dots, Skip (on every page but the last) and Next, which reads Get started on the
// last page; Skip and Get started emit `done`. Escape steps back a page; a tap outside does
// nothing. The dialog keeps the height of its tallest page while the pages change.
ModalDialog {
    id: onboarding

    property var pages: []
    property int currentPage: 0
    property string pageDescription: ""
    readonly property int lastPage: pages.length - 1
    readonly property bool small: Adaptive.largeText || Adaptive.lowWindow(height)

    signal done

    outsideTapDismisses: false

    function goTo(page) {
        currentPage = Math.max(0, Math.min(lastPage, page));
    }

    onDismissRequested: {
        if (currentPage > 0)
            goTo(currentPage - 1);
    }

    Item {
        objectName: "onboardingPages"
        clip: true
        implicitHeight: sizer.implicitHeight
        Layout.fillWidth: true

        // Every page stacked, unseen: the area is as tall as the tallest one.
        Item {
            id: sizer
            width: parent.width
            implicitHeight: {
                let tallest = 0;
                for (let i = 0; i < sizes.count; ++i) {
                    const item = sizes.itemAt(i);
                    if (item)
                        tallest = Math.max(tallest, item.implicitHeight);
                }
                return tallest;
            }
            opacity: 0
            Accessible.ignored: true

            Repeater {
                id: sizes
                model: onboarding.pages
                OnboardingPageContent {
                    required property var modelData
                    width: sizer.width
                    page: modelData
                    small: onboarding.small
                }
            }
        }
        ListView {
            id: pager
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: Motion.defaultEffects
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: onboarding.currentPage
            onCurrentIndexChanged: onboarding.currentPage = currentIndex
            model: onboarding.pages

            delegate: OnboardingPageContent {
                required property var modelData
                width: pager.width
                page: modelData
                small: onboarding.small
            }
        }
    }
    PageDots {
        objectName: "pageDots"
        current: onboarding.currentPage
        count: onboarding.pages.length
        description: onboarding.pageDescription
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 20
        Layout.bottomMargin: 20
    }

    buttons: [
        TextButton {
            objectName: "onboardingSkip"
            visible: onboarding.currentPage < onboarding.lastPage
            text: Texts.screens.skip
            onClicked: onboarding.done()
        },
        FilledAction {
            objectName: "onboardingNext"
            text: onboarding.currentPage < onboarding.lastPage ? Texts.screens.next
                                                               : Texts.screens.getStarted
            onClicked: {
                if (onboarding.currentPage < onboarding.lastPage)
                    onboarding.goTo(onboarding.currentPage + 1);
                else
                    onboarding.done();
            }
        }
    ]

    component FilledAction: ButtonBase {
        id: action
        implicitWidth: Math.max(48, label.implicitWidth + 48)
        implicitHeight: 40
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: ThemeText {
            id: label
            text: action.text
            textStyle: Theme.type.labelLarge
            color: Theme.colors.onPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
        }
        background: Rectangle {
            radius: height / 2
            color: Theme.colors.primary
            StateLayer {
                radius: parent.radius
                color: Theme.colors.onPrimary
                hovered: action.hovered
                pressed: action.pressed
                focused: action.visualFocus
            }
            FocusRing {
                controlRadius: action.height / 2
                visible: action.visualFocus
            }
        }
    }
}
