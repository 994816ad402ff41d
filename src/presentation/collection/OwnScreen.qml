import QtQuick
import Cartavo

// The root of the Own tab: the wordmark bar with Export as CSV, then while the collection is
// read a loading indicator; with nothing owned the empty state; otherwise one list of the
// summary card, the search and chips, the no-match line and a row per owned game. Tapping a row
// opens its price page once the view model has its scan; the export goes to the file sharer.
// The navigation host sets the first four properties; the view model is the one the Own tab
// keeps for the whole process.
Rectangle {
    id: screen

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    property OwnViewModel viewModel: ScreenRegistry.own

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.components.ownTab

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
    Connections {
        target: screen.viewModel
        function onPriceScreenReady(id) {
            if (screen.navigator)
                screen.navigator.goToPrice(id);
        }
    }
    Connections {
        target: screen.viewModel !== null ? screen.viewModel.csvExport : null
        function onExportReady(file) {
            sharer.share(file);
        }
    }
    FileSharer {
        id: sharer
        title: Texts.components.saveSpreadsheetTitle
        onSaved: (message) => screen.viewModel.showMessage(message)
        onFailed: (message) => screen.viewModel.showMessage(message)
    }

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
            screenActions: [
                AppBarAction {
                    label: Texts.own.exportCsv
                    icon: Drawables.ic_export
                    enabled: screen.viewModel !== null && screen.viewModel.itemCount > 0
                    onTriggered: screen.viewModel.csvExport.exportCsv()
                }
            ]
        }
    }

    Item {
        id: content
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // The search field and the rows stay above an on-screen keyboard.
        anchors.bottomMargin: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0

        readonly property bool loading: screen.viewModel === null || screen.viewModel.loading
        readonly property bool empty: !loading && screen.viewModel.itemCount === 0

        LoadingIndicator {
            anchors.centerIn: parent
            visible: content.loading
        }
        OwnEmptyState {
            anchors.fill: parent
            visible: content.empty
            hasCamera: screen.navigator !== null && screen.navigator.hasScanTab
            onScan: screen.navigator.selectTab("Scan")
            onLookUp: screen.navigator.selectTab("LookUp")
        }
        ListView {
            id: list
            objectName: "ownList"
            anchors.fill: parent
            visible: !content.loading && !content.empty
            clip: true
            leftMargin: 16
            rightMargin: 16
            topMargin: 8
            bottomMargin: 8
            model: screen.viewModel ? screen.viewModel.items : null
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            // No current row: the view gives its current item the focus whenever that item
            // changes (a re-sort moves it), which would take it from the search field.
            currentIndex: -1

            // While the user has not scrolled away from the top, the top stays in view when the
            // summary grows (values arriving, a trend, a status line).
            property bool keepTop: true
            onMovementEnded: keepTop = atYBeginning
            Connections {
                target: list.headerItem
                function onHeightChanged() {
                    if (list.keepTop)
                        list.contentY = list.originY - list.topMargin;
                }
            }

            // The header is one item for the list's life, so the search field keeps its focus
            // and its text while the rows change under it.
            header: Column {
                width: list.width - list.leftMargin - list.rightMargin

                SummaryCard {
                    width: parent.width
                    viewModel: screen.viewModel
                }
                OwnFiltersBar {
                    width: parent.width
                    viewModel: screen.viewModel
                }
                ThemeText {
                    visible: screen.viewModel !== null && screen.viewModel.noMatch
                    topPadding: 24
                    bottomPadding: 24
                    width: parent.width
                    textStyle: Theme.type.bodyMedium
                    text: Texts.own.noMatch
                }
            }
            delegate: OwnedRow {
                required property int index
                width: list.width - list.leftMargin - list.rightMargin
                highlighted: scannedGameId >= 0 && Adaptive.isInPane(screen.priceInPane, scannedGameId)
                onClicked: screen.viewModel.openPriceScreen(index)
            }
        }
    }

    MessageBar {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: screen.viewModel ? screen.viewModel.message : ""
        onShown: screen.viewModel.messageShown()
    }
}
