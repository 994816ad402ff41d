import QtQuick
import Cartavo

// The root of the Search tab: a title typed into the search field finds the catalog's games,
// narrowed to one console by the chips or the console chooser; a tap on a hit opens its price
// page, and the row under the hits prices the title as typed through the game entry dialog.
// Narrower than 480 the field stands in the app bar, else under it with the wordmark above.
// Without a Scan tab the results area also offers the ways in without a camera while nothing is
// typed. The field takes the keyboard focus whenever the tab opens. The query, hits and chips are
// the view model's; the open dialogs are the screen's. The navigation host sets the first four
// properties.
Rectangle {
    id: screen

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    property LookUpViewModel viewModel: null
    // The scanner's view model, for the ways in without a camera.
    property ScannerViewModel scannerViewModel: null

    property bool typing: false
    property bool choosingConsole: false
    // The fields of the open game entry dialog, made when it opens.
    property GameEntryFields entryFields: null

    readonly property bool compact: width < 480
    readonly property bool keyboardUp: Qt.inputMethod.visible
                                       && Qt.inputMethod.keyboardRectangle.height > 0
    readonly property bool hasScanTab: navigator === null || navigator.hasScanTab
    readonly property bool ready: viewModel !== null

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.components.lookUpTab

    Binding {
        target: screen.viewModel
        property: "observed"
        value: screen.visible
        when: screen.ready
    }
    LookUpRows {
        id: rows
        viewModel: screen.viewModel
        market: LocalMarket.market
        language: Texts.language
    }
    Connections {
        target: screen.viewModel
        // A lookup that ends after the screen went away opens nothing.
        function onScanReady(id) {
            if (screen.visible && screen.navigator)
                screen.navigator.goToPrice(id);
        }
        // The typed entry comes back for another try instead of being lost.
        function onTypedFailed(title, platform) {
            screen.openEntry(title, platform);
        }
    }

    function nameOfConsole(key) {
        const all = viewModel ? viewModel.allConsoles : [];
        for (let i = 0; i < all.length; ++i) {
            if (all[i].key === key)
                return all[i].label;
        }
        return "";
    }
    function openEntry(title, platform) {
        entryFields = entryFieldsMaker.createObject(screen, {
            "title": title,
            "platform": platform
        });
        typing = true;
    }
    function closeEntry() {
        typing = false;
        if (entryFields !== null)
            entryFields.destroy();
        entryFields = null;
    }
    // Opening the tab puts the keyboard in the field, ready to type a title. A field just made
    // takes it once the window's start-up has placed the screen (asked at once, the app's first
    // tab lost it).
    function focusField() {
        const field = screen.compact ? barField.item : wideField.item;
        if (screen.visible && field)
            field.forceActiveFocus();
    }
    onVisibleChanged: {
        if (visible)
            focusField();
    }
    function openHit(index) {
        // The keyboard goes away.
        screen.forceActiveFocus();
        viewModel.open(index);
    }

    Component {
        id: entryFieldsMaker
        GameEntryFields {}
    }
    Component {
        id: searchField
        SearchField {
            viewModel: screen.viewModel
        }
    }

    Item {
        id: topBar
        width: parent.width
        // The field (56 high) keeps a margin above and below in the bar.
        height: screen.compact ? 72 : 64

        AppTitle {
            visible: !screen.compact
            x: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        Loader {
            id: barField
            active: screen.compact && screen.ready
            onLoaded: Qt.callLater(screen.focusField)
            x: 16
            width: actions.x - x - 4
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: searchField
        }
        AppBarActions {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            navigator: screen.navigator
            maxWidth: topBar.width
        }
    }

    Column {
        id: content
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        // The rows stay above an on-screen keyboard.
        anchors.bottomMargin: screen.keyboardUp ? Qt.inputMethod.keyboardRectangle.height : 0
        visible: screen.ready

        Loader {
            id: wideField
            active: !screen.compact && screen.ready
            onLoaded: Qt.callLater(screen.focusField)
            visible: active
            x: 16
            width: parent.width - 32
            sourceComponent: searchField
        }
        ConsoleChipRow {
            id: chipRow
            visible: !(screen.compact && screen.keyboardUp)
            width: parent.width
            viewModel: screen.viewModel
            chips: rows.chips
            onChoose: screen.choosingConsole = true
        }
        Item {
            x: 16
            width: parent.width - 32
            height: progress.visible ? progress.height : 0

            FirstUseLoader {
                id: progress
                width: parent.width
                needed: screen.ready && screen.viewModel.searching
                visible: needed

                sourceComponent: LinearProgressIndicator {
                    objectName: "searchProgress"
                }
            }
        }
        Loader {
            id: resultsArea
            width: parent.width
            height: content.height - y
            sourceComponent: screen.hasScanTab || screen.scannerViewModel === null
                             ? resultsContent : withoutCamera
        }
    }

    Component {
        id: withoutCamera
        SearchWithoutCamera {
            navigator: screen.navigator
            snackbar: screenSnackbar.item ? screenSnackbar.item.bar : null
            searchIdle: screen.viewModel.idle
            searchContent: resultsContent
            viewModel: screen.scannerViewModel
        }
    }

    Component {
        id: resultsContent
        Item {
            LookUpHint {
                objectName: "lookUpHint"
                anchors.fill: parent
                visible: screen.viewModel.idle
            }
            ListView {
                id: list
                objectName: "lookUpResults"
                anchors.fill: parent
                visible: !screen.viewModel.idle
                clip: true
                model: rows
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                currentIndex: -1

                delegate: ResultRow {
                    required property int resultIndex
                    width: list.width
                    onClicked: screen.openHit(resultIndex)
                }
                footer: AsTypedRow {
                    width: list.width
                    text: rows.asTypedText
                    onClicked: screen.openEntry(rows.typedTitle,
                                                screen.nameOfConsole(screen.viewModel.console))
                }
            }
        }
    }

    // The dialogs and the snackbar are made when first shown; the dialogs come from their files,
    // as their module (Qt Quick Templates) loads only then.
    FirstUseLoader {
        needed: screen.choosingConsole
        source: "../components/ChoiceDialog.qml"
        onLoaded: {
            item.objectName = "consoleChooser";
            item.visible = Qt.binding(() => screen.choosingConsole);
            item.title = Qt.binding(() => Texts.scan.chooseConsole);
            item.options = Qt.binding(() => screen.ready
                                      ? screen.viewModel.allConsoles.map(console => console.key)
                                      : []);
            item.selected = Qt.binding(() => screen.ready && screen.viewModel.console.length > 0
                                       ? screen.viewModel.console : null);
            item.label = key => screen.nameOfConsole(key);
            item.pick.connect(key => {
                screen.choosingConsole = false;
                // The console already chosen stays chosen.
                if (key !== screen.viewModel.console)
                    screen.viewModel.selectConsole(key);
            });
            item.dismiss.connect(() => screen.choosingConsole = false);
        }
    }

    FirstUseLoader {
        needed: screen.typing && screen.entryFields !== null
        source: "../components/GameEntryDialog.qml"
        onLoaded: {
            item.objectName = "lookUpEntry";
            item.visible = Qt.binding(() => screen.typing && screen.entryFields !== null);
            item.heading = Qt.binding(() => Texts.scan.whichGameIsIt);
            item.confirmLabel = Qt.binding(() => Texts.scan.getPrice);
            item.fields = Qt.binding(() => screen.entryFields);
            item.confirm.connect((title, platform) => {
                screen.closeEntry();
                screen.viewModel.openTyped(title, platform);
            });
            item.dismiss.connect(() => screen.closeEntry());
        }
    }

    // Only the results area without a camera shows messages here.
    FirstUseLoader {
        id: screenSnackbar
        anchors.fill: parent
        needed: resultsArea.sourceComponent === withoutCamera

        sourceComponent: Item {
            readonly property alias bar: bar

            ScanSnackbar {
                id: bar
            }
        }
    }
}
