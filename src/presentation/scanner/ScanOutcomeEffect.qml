import QtQuick
import Cartavo

// Acts once on each finished scan of `viewModel`: a stored one opens its price page, an error
// shows its message in `snackbar`; either way the scanner is told it was handled. While
// `enabled` is false it does nothing, so only the screen that shows the scanner acts.
QtObject {
    id: effect

    property ScannerViewModel viewModel
    property NavigatorModel navigator
    property Item snackbar
    property bool enabled: true

    readonly property Connections watch: Connections {
        target: effect.viewModel
        enabled: effect.enabled

        function onUiStateChanged() {
            const vm = effect.viewModel;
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
}
