import QtQuick
import Cartavo

// The root of the Scan tab: the camera picture with its controls while the camera may be used,
// else why not and the ways in without it; over either the progress and outcome of a scan and
// the running lot. A stored scan opens its price page; an error shows in a snackbar; "no game
// identified" offers typing the title in. The navigation host sets the first four properties.
Rectangle {
    id: screen

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    property ScannerViewModel viewModel: null
    property bool manualEntry: false

    readonly property bool compactLandscape: width > height && height < 480
    readonly property bool granted: permission.granted
    readonly property bool sideCapture: compactLandscape && granted
    readonly property string status: viewModel.statusText
    readonly property bool showLotArea: (status.length > 0 || granted) && viewModel.state !== "NotFound"

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.components.scanTab

    Binding {
        target: screen.viewModel
        property: "observed"
        value: screen.visible
    }
    Binding {
        target: screen.viewModel
        property: "market"
        value: LocalMarket.market
    }
    HapticsEffect {
        events: screen.viewModel.haptics
        active: screen.visible && Qt.application.state === Qt.ApplicationActive
    }
    CameraPermission {
        id: permission
        cameraPresent: ScreenRegistry.hasCamera
    }
    Connections {
        target: Texts
        function onLanguageChanged() { permission.retranslate(); }
    }
    Component.onCompleted: if (permission.access === "NotAskedYet") permission.request()

    ScanOutcomeEffect {
        viewModel: screen.viewModel
        navigator: screen.navigator
        snackbar: snackbar
    }
    LibraryPhotoChooser {
        id: photoChooser
        viewModel: screen.viewModel
    }
    function choosePhoto() { photoChooser.open(); }
    function searchInstead() { navigator.selectTab("LookUp"); }
    function openRecentScans() { navigator.goTo("RecentScans"); }

    Item {
        id: topBar
        width: parent.width
        height: 64
        AppTitle {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        AppBarActions {
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            navigator: screen.navigator
            maxWidth: topBar.width
        }
    }

    Item {
        id: content
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Loader {
            active: screen.granted
            anchors.fill: parent
            sourceComponent: CameraSurface {
                shown: screen.visible
                viewModel: screen.viewModel
                compactLandscape: screen.compactLandscape
                lastScan: screen.viewModel.lastScan
                onChoosePhoto: screen.choosePhoto()
                onSearchInstead: screen.searchInstead()
                onTypeIn: screen.manualEntry = true
                onOpenRecentScans: screen.openRecentScans()
            }
        }
        ProgressOverlay {
            visible: !screen.granted && screen.status.length > 0
            text: screen.status
        }
        StatusOverlay {
            visible: !screen.granted && screen.status.length === 0 && screen.viewModel.state === "NotFound"
            title: Texts.scan.noGameIdentified
            body: Texts.scan.noGameIdentifiedBody
            tryAgainLabel: Texts.common.back
            busy: screen.viewModel.busy
            onTryAgain: screen.viewModel.reset()
            onFromPhotos: screen.choosePhoto()
            onTypeItIn: screen.manualEntry = true
        }
        CameraAccessView {
            visible: !screen.granted && screen.status.length === 0 && screen.viewModel.state !== "NotFound"
            anchors.fill: parent
            permission: permission
            header: screen.showLotArea ? null : lotContent
            footer: null
            onChoosePhoto: screen.choosePhoto()
            onLookUp: screen.searchInstead()
        }
        Loader {
            active: screen.showLotArea
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: parent.width - 2 * (screen.sideCapture ? 112 : 64)
            sourceComponent: lotContent
        }
        ScanSnackbar {
            id: snackbar
        }
    }

    // The running lot with its last game, or the start of one while the viewfinder is ready.
    Component {
        id: lotContent
        Column {
            spacing: 6
            LotBar {
                visible: screen.viewModel.lot.running
                anchors.horizontalCenter: parent.horizontalCenter
                firstLine: screen.viewModel.lot.barText
                askingLine: screen.viewModel.lot.askingText
                marginNegative: screen.viewModel.lot.marginNegative
                onClicked: screen.navigator.goTo("LotSummary")
            }
            LotScanChip {
                visible: screen.viewModel.lot.running && screen.viewModel.lot.hasScan
                anchors.horizontalCenter: parent.horizontalCenter
                onCamera: screen.granted
                title: screen.viewModel.lot.scanTitle
                priceKind: screen.viewModel.lot.scanPriceKind
                priceText: screen.viewModel.lot.scanPriceText
                onClicked: screen.navigator.goToPrice(screen.viewModel.lot.scanId)
            }
            StartLotPill {
                objectName: "startLot"
                visible: !screen.viewModel.lot.running && screen.viewModel.state === "Idle" && !screen.sideCapture
                anchors.horizontalCenter: parent.horizontalCenter
                onCamera: screen.granted
                onClicked: screen.viewModel.startLot()
            }
        }
    }

    GameEntryDialog {
        visible: screen.manualEntry
        heading: Texts.scan.whichGameIsIt
        confirmLabel: Texts.scan.getPrice
        suggestions: screen.viewModel.gameSuggestions
        onConfirm: (title, platform) => {
            screen.manualEntry = false;
            screen.viewModel.enterManually(title, platform);
        }
        onDismiss: screen.manualEntry = false
    }
}
