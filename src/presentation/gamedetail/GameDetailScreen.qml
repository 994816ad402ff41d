import QtQuick
import Cartavo

// The price page of one scan as the navigation host places it: in the scan's own view-model
// store, so that every place showing the scan shares one view model, which lives while the page
// is on a stack or shown. In the sheet it has no top bar; in the side pane (`inSidePane`) it has
// one whose close button steps the navigator back.
Item {
    id: screen

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    property bool inSidePane: false

    PriceViewModelScope {
        id: scope
        scannedGameId: screen.scannedGameId
    }
    GameDetail {
        anchors.fill: parent
        viewModel: scope.viewModel
        scannedGameId: screen.scannedGameId
        hasTopBar: screen.inSidePane
        onClose: if (screen.navigator) screen.navigator.goBack()
    }
}
