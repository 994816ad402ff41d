import QtQuick
import Cartavo

// Acts once on each finished scan of `viewModel`: a stored one opens its price page, an error
// shows its message in `snackbar`; either way the scanner is told it was handled. Inactive
// (`enabled` false) it does nothing, so only the screen that shows the scanner acts.
Connections {
    id: effect

    property NavigatorModel navigator
    property Item snackbar

    function onUiStateChanged() {
        const vm = effect.target;
        if (vm.state === "Saved") {
            if (effect.navigator)
                effect.navigator.goToPrice(vm.savedScanId);
            vm.handled();
        } else if (vm.state === "Error") {
            if (effect.snackbar)
                effect.snackbar.show(vm.errorMessage);
            vm.handled();
        }
    }
}
