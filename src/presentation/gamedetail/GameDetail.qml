import QtQuick
import Cartavo

// A price page bound to its view model: it loads the scan when it shows (again after an error),
// plays the page's haptics, and shows the page, under a top bar with a close button when
// `hasTopBar` (the side pane). A failed change of a copy, or a price put on the clipboard, is
// said for a few seconds at the bottom.
Item {
    id: detail

    property GameDetailViewModel viewModel: null
    property var scannedGameId: -1
    property bool hasTopBar: false

    signal close

    readonly property alias view: pageView

    function loadPage() {
        if (viewModel !== null && scannedGameId >= 0 && visible) pageView.load(scannedGameId);
    }

    onViewModelChanged: loadPage()
    onScannedGameIdChanged: loadPage()
    onVisibleChanged: loadPage()
    Component.onCompleted: loadPage()

    GameDetailView {
        id: pageView
        viewModel: detail.viewModel
        onCopyFailureChanged: if (copyFailure.length > 0) message.show(copyFailure)
    }
    HapticsEffect {
        events: detail.viewModel ? detail.viewModel.haptics : null
        active: detail.visible && Qt.application.state === Qt.ApplicationActive
    }
    TextSharer {
        id: sharer
    }

    Item {
        id: topBar
        visible: detail.hasTopBar
        width: parent.width
        height: detail.hasTopBar ? 64 : 0

        IconButton {
            id: closeButton
            objectName: "closePage"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Drawables.ic_close
            description: Texts.common.close
            onClicked: detail.close()
        }
        ThemeText {
            anchors.left: closeButton.right
            anchors.leftMargin: 4
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.type.titleLarge
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: Texts.price.title
        }
    }
    GameDetailContent {
        objectName: "pageContent"
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        view: pageView
        onShare: {
            const text = pageView.sharedText();
            if (text.length === 0) return;
            sharer.share(text);
            message.show(Texts.price.copied);
        }
    }
    PageMessage {
        id: message
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, 560)
        onHidden: pageView.acknowledgeCopyFailure()
    }
}
