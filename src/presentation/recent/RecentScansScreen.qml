import QtQuick
import QtQuick.Layouts
import Cartavo

// Every stored scan, newest first: a row per scan with its picture, title, console, date,
// whether it is owned and its price (or that one is coming); a tap opens its price page and the
// cross asks before the scan is deleted. Before the first list a loading indicator shows; with
// no scan at all, the way back to scanning or looking up. The list jumps to its top whenever
// another scan comes first. The navigation host sets the first four properties.
Rectangle {
    id: screen

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    property RecentScansViewModel viewModel: ScreenRegistry.recent
    // The scan whose deletion waits for the user's answer, or -1; kept while the page lives.
    property var pendingDeleteId: -1

    readonly property RecentScansModel scans: viewModel ? viewModel.scans : null
    // The confirmation shows only while the scan is still listed.
    readonly property bool confirming: scans !== null && pendingDeleteId >= 0
                                       && scans.count >= 0 && scans.rowOf(pendingDeleteId) >= 0

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.scan.recentScans

    Binding {
        target: screen.viewModel
        property: "observed"
        value: screen.visible
        when: screen.viewModel !== null
    }
    Binding {
        target: screen.viewModel
        property: "market"
        value: LocalMarket.market
        when: screen.viewModel !== null
    }
    Binding {
        target: screen.viewModel
        property: "language"
        value: Texts.language
        when: screen.viewModel !== null
    }

    Item {
        id: topBar
        width: parent.width
        height: 64

        BackButton {
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            onClicked: screen.navigator.goBack()
        }
        ThemeText {
            x: 56
            anchors.verticalCenter: parent.verticalCenter
            width: actions.x - x - 8
            textStyle: Theme.type.titleLarge
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: Texts.scan.recentScans
        }
        AppBarActions {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            navigator: screen.navigator
            title: Texts.scan.recentScans
            hasBackButton: true
            maxWidth: topBar.width
        }
    }

    Item {
        id: content
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        readonly property bool loading: screen.viewModel === null || screen.viewModel.loading

        LoadingIndicator {
            anchors.centerIn: parent
            visible: content.loading
        }
        RecentEmptyState {
            anchors.fill: parent
            visible: !content.loading && screen.scans.count === 0
            hasCamera: screen.navigator !== null && screen.navigator.hasScanTab
            onScan: screen.navigator.goBack()
        }
        ListView {
            id: list
            objectName: "recentList"
            anchors.fill: parent
            visible: !content.loading && screen.scans.count > 0
            clip: true
            model: screen.scans
            boundsBehavior: Flickable.StopAtBounds

            readonly property var firstId: screen.scans ? screen.scans.firstId : -1
            onFirstIdChanged: positionViewAtBeginning()

            delegate: RecentRow {
                width: list.width
                selected: Adaptive.isInPane(screen.priceInPane, scanId)
                onOpen: screen.navigator.goToPrice(scanId)
                onRemove: screen.pendingDeleteId = scanId
            }
        }
    }

    ModalDialog {
        id: confirm
        visible: screen.confirming
        heading: Texts.scan.deleteScanTitle
        onDismissRequested: screen.pendingDeleteId = -1

        ThemeText {
            Layout.fillWidth: true
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: screen.confirming ? screen.scans.deleteTextOf(screen.pendingDeleteId) : ""
        }
        buttons: [
            TextButton {
                text: Texts.common.cancel
                onClicked: screen.pendingDeleteId = -1
            },
            TextButton {
                objectName: "confirmDelete"
                text: Texts.common.delete
                onClicked: {
                    const id = screen.pendingDeleteId;
                    screen.pendingDeleteId = -1;
                    screen.viewModel.remove(id);
                }
            }
        ]
    }

    MessageBar {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: screen.viewModel ? screen.viewModel.message : ""
        onShown: screen.viewModel.messageShown()
    }
}
