import QtQuick
import QtQuick.Layouts
import Cartavo

// The page of the running lot: the summary card with the totals and the deal against the
// seller's asking price, the button that adds the lot's games to the collection, and the games,
// newest first, each opening its price page. The app bar's "End lot" (in the list with large
// text) asks before the lot ends; once the ended lot is gone the page closes itself, and only
// itself, wherever it stands among the pages (a price page beside it in the side pane stays).
// Without a running lot it says so and offers only the way back. The navigation host sets the
// first five properties; the view model is one of the page's own unless one is given.
Rectangle {
    id: screen

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    // The page's key on the navigator's stacks (0: unknown, the page then goes back instead).
    property var pageKey: 0
    property LotSummaryViewModel viewModel: null

    // The screen's open dialogs and the editor's text, kept while the page lives.
    property bool confirmEnd: false
    property bool ended: false
    property bool editingAsking: false
    property bool confirmAdd: false
    property string askingText: ""
    property bool askingWasSet: false

    readonly property alias view: view
    // The view model in use: the one given, else the page's own.
    readonly property LotSummaryViewModel lot: view.viewModel
    readonly property bool hasLot: lot !== null && lot.hasLot
    // What the card and the add button show without a view model.
    property lotTotalsTexts noTotals
    property lotAddTexts noAddition
    readonly property lotTotalsTexts totals: lot !== null ? lot.totals : noTotals
    readonly property lotAddTexts addition: lot !== null ? lot.addition : noAddition

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.own.currentLot

    LotSummaryView {
        id: view
    }
    Binding {
        target: view
        property: "viewModel"
        value: screen.viewModel
        when: screen.viewModel !== null
    }
    Binding {
        target: screen.lot
        property: "observed"
        value: screen.visible
        when: screen.lot !== null
    }
    Binding {
        target: screen.lot
        property: "market"
        value: LocalMarket.market
        when: screen.lot !== null
    }
    Binding {
        target: screen.lot
        property: "language"
        value: Texts.language
        when: screen.lot !== null
    }

    function openAskingEditor() {
        askingText = lot !== null ? lot.editableAsking() : "";
        askingWasSet = totals.hasAsking;
        editingAsking = true;
    }
    function leave() {
        if (!navigator)
            return;
        if (!(pageKey > 0 && navigator.closePage(pageKey)))
            navigator.goBack();
    }

    // The ended lot has left the stream: the page goes. A page opened without a lot stays.
    readonly property bool endedAndGone: ended && !hasLot
    onEndedAndGoneChanged: if (endedAndGone) leave()

    Item {
        id: topBar
        width: parent.width
        height: 64

        // Back leaves this page, also when a price page stands beside it in the side pane.
        BackButton {
            objectName: "lotBack"
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            onClicked: screen.leave()
        }
        ThemeText {
            x: 56
            anchors.verticalCenter: parent.verticalCenter
            width: (endAction.visible ? endAction.x - 8 : parent.width - 16) - x
            textStyle: Theme.type.titleLarge
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: Texts.own.currentLot
        }
        TextButton {
            id: endAction
            objectName: "endLotAction"
            visible: screen.hasLot && !Adaptive.largeText
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.own.endLot
            onClicked: screen.confirmEnd = true
        }
    }

    ThemeText {
        objectName: "noLot"
        visible: !screen.hasLot
        anchors.top: topBar.bottom
        anchors.topMargin: 24
        x: 24
        width: parent.width - 48
        // Without a camera lots start on the Search tab.
        text: screen.navigator === null || screen.navigator.hasScanTab ? Texts.own.noLot
                                                                       : Texts.own.noLotWithoutCamera
    }

    ListView {
        id: list
        objectName: "lotList"
        visible: screen.hasLot
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: screen.lot !== null ? screen.lot.games : null

        // A card that grows (its texts arrive, or wrap at large text) moves the list's origin; a
        // list still at its top stays there instead of hiding the card's first lines.
        property bool atTop: true
        onMovementEnded: atTop = atYBeginning
        onMovementStarted: atTop = false
        onOriginYChanged: if (atTop) positionViewAtBeginning()

        header: Column {
            width: list.width

            LotTotals {
                width: parent.width
                totals: screen.totals
                onEdit: screen.openAskingEditor()
            }
            AddToOwnAction {
                visible: screen.addition.known
                width: parent.width
                addition: screen.addition
                adding: screen.lot !== null && screen.lot.adding
                onAdd: screen.confirmAdd = true
            }
            Item {
                visible: Adaptive.largeText
                width: parent.width
                height: visible ? endInList.implicitHeight + 8 : 0
                TextButton {
                    id: endInList
                    objectName: "endLotInList"
                    x: 4
                    text: Texts.own.endLot
                    onClicked: screen.confirmEnd = true
                }
            }
        }
        delegate: LotGameItem {
            width: list.width
            selected: Adaptive.isInPane(screen.priceInPane, scanId)
            onOpen: if (screen.navigator) screen.navigator.goToPrice(scanId)
        }
    }

    AskingPriceDialog {
        visibleDialog: screen.editingAsking && screen.hasLot
        text: screen.askingText
        onEdited: (text) => screen.askingText = text
        hadAsking: screen.askingWasSet
        currencySymbol: screen.totals.currencySymbol
        parse: (text) => screen.lot.parseAsking(text)
        onSave: (cents) => {
            screen.editingAsking = false;
            screen.lot.saveAsking(cents);
        }
        onDismiss: screen.editingAsking = false
    }
    AddLotDialog {
        visibleDialog: screen.confirmAdd && screen.hasLot && screen.addition.known
                       && screen.addition.toAdd > 0
        addition: screen.addition
        onConfirm: {
            screen.confirmAdd = false;
            screen.lot.addToOwn();
        }
        onDismiss: screen.confirmAdd = false
    }
    ModalDialog {
        objectName: "endLotDialog"
        visible: screen.confirmEnd
        heading: Texts.own.endLotTitle
        maximumWidth: 400
        onDismissRequested: screen.confirmEnd = false

        ThemeText {
            Layout.fillWidth: true
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: Texts.own.endLotMessage
        }
        buttons: [
            TextButton {
                text: Texts.common.cancel
                onClicked: screen.confirmEnd = false
            },
            TextButton {
                objectName: "confirmEndLot"
                text: Texts.own.endLot
                onClicked: {
                    screen.confirmEnd = false;
                    screen.ended = true;
                    screen.lot.endLot();
                }
            }
        ]
    }

    MessageBar {
        objectName: "lotMessage"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: screen.lot !== null ? screen.lot.message : ""
        onShown: screen.lot.messageShown()
    }
}
