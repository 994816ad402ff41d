import QtQuick
import Cartavo

// The results area of the title search on a device without a camera: what the scanner would
// offer, driven by the scanner's view model. Above, the running lot and its last game; below,
// the scanner's progress while a chosen photo is read, the panel for a photo with no game in
// it (back, another photo, or typing the game in), the search's own results once something is
// typed (`searchContent`), or else the ways in. A stored scan opens its price page and an error
// shows in `snackbar`, as on the scanner.
Item {
    id: area

    property NavigatorModel navigator
    property Item snackbar
    property bool searchIdle: true
    property Component searchContent
    required property ScannerViewModel viewModel
    property bool typingIn: false

    readonly property string status: viewModel.statusText

    Binding {
        target: area.viewModel
        property: "observed"
        value: area.visible
    }
    Binding {
        target: area.viewModel
        property: "market"
        value: LocalMarket.market
    }
    HapticsEffect {
        events: area.viewModel.haptics
        active: area.visible && Qt.application.state === Qt.ApplicationActive
    }
    ScanOutcomeEffect {
        viewModel: area.viewModel
        enabled: area.visible
        navigator: area.navigator
        snackbar: area.snackbar
    }
    LibraryPhotoChooser {
        id: photoChooser
        viewModel: area.viewModel
    }

    Column {
        id: lotRows
        width: parent.width
        topPadding: lotBar.visible || lotChip.visible ? 8 : 0

        // The lot's bar and its last scan, made when a lot first starts.
        FirstUseLoader {
            id: lotBar
            needed: visible
            visible: area.viewModel.lot.running
            anchors.horizontalCenter: parent.horizontalCenter
            width: item ? Math.min(item.implicitWidth, parent.width - 24) : 0
            sourceComponent: LotBar {
                objectName: "lotBar"
                firstLine: area.viewModel.lot.barText
                askingLine: area.viewModel.lot.askingText
                marginNegative: area.viewModel.lot.marginNegative
                onClicked: area.navigator.goTo("LotSummary")
            }
        }
        Item {
            visible: lotBar.visible
            width: 1
            height: 8
        }
        FirstUseLoader {
            id: lotChip
            needed: visible
            visible: area.viewModel.lot.running && area.viewModel.lot.hasScan
            anchors.horizontalCenter: parent.horizontalCenter
            width: item ? Math.min(item.implicitWidth, parent.width - 24) : 0
            sourceComponent: LotScanChip {
                title: area.viewModel.lot.scanTitle
                priceKind: area.viewModel.lot.scanPriceKind
                priceText: area.viewModel.lot.scanPriceText
                onClicked: area.navigator.goToPrice(area.viewModel.lot.scanId)
            }
        }
        Item {
            visible: lotChip.visible
            width: 1
            height: 8
        }
    }

    Item {
        id: body
        anchors.top: lotRows.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        readonly property string shown: area.status.length > 0 ? "progress"
                                        : area.viewModel.state === "NotFound" ? "notFound"
                                        : !area.searchIdle ? "search" : "waysIn"

        ProgressOverlay {
            visible: body.shown === "progress"
            text: area.status
        }
        // From its file when first shown: it is made of the style's controls.
        FirstUseLoader {
            anchors.fill: parent
            visible: body.shown === "notFound"
            needed: visible
            source: "../scanner/StatusOverlay.qml"
            onLoaded: {
                item.title = Qt.binding(() => Texts.scan.noGameIdentified);
                item.body = Qt.binding(() => Texts.scan.noGameIdentifiedBody);
                item.tryAgainLabel = Qt.binding(() => Texts.common.back);
                item.busy = Qt.binding(() => area.viewModel.busy);
                item.tryAgain.connect(() => area.viewModel.reset());
                item.fromPhotos.connect(() => {
                    area.viewModel.reset();
                    photoChooser.open();
                });
                item.typeItIn.connect(() => area.typingIn = true);
            }
        }
        Loader {
            anchors.fill: parent
            active: body.shown === "search"
            sourceComponent: area.searchContent
        }
        WaysIn {
            objectName: "waysIn"
            anchors.fill: parent
            visible: body.shown === "waysIn"
            recent: area.viewModel.recentScans
            lotRunning: area.viewModel.lot.running
            onChoosePhoto: photoChooser.open()
            onStartLot: area.viewModel.startLot()
            onOpenScan: scanId => area.navigator.goToPrice(scanId)
            onAllScans: area.navigator.goTo("RecentScans")
        }
    }

    // From its file: its module (Qt Quick Templates) loads when it is first shown.
    FirstUseLoader {
        needed: area.typingIn
        source: "../components/GameEntryDialog.qml"
        onLoaded: {
            item.visible = Qt.binding(() => area.typingIn);
            item.heading = Qt.binding(() => Texts.scan.whichGameIsIt);
            item.confirmLabel = Qt.binding(() => Texts.scan.getPrice);
            item.suggestions = Qt.binding(() => area.viewModel.gameSuggestions);
            item.confirm.connect((title, platform) => {
                area.typingIn = false;
                area.viewModel.enterManually(title, platform);
            });
            item.dismiss.connect(() => area.typingIn = false);
        }
    }
}
