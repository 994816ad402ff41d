import QtQuick
import Cartavo

// What App shows once a pricing region is chosen: the scaffold with its navigation, the banner
// column above it while it has something to say, and the apps page's view model. App loads
// this file only when it is first shown, so that a first run draws its first frame without the
// types of the scaffold and its screens.
AppScaffold {
    id: main

    // The window's App, whose root, view models and banners this shows.
    required property App app

    objectName: "scaffold"
    navigator: main.app.root.navigator
    banner: main.app.bannerShown ? bannerColumn : null
    scannerViewModel: main.app.viewModels && main.app.viewModels.scanner
                      ? main.app.viewModels.scanner : ScannerServices.viewModel
    lookUpViewModel: main.app.viewModels ? main.app.viewModels.lookUp : null
    pageViewModels: main.app.viewModels ? { "Apps": main.app.viewModels.apps } : ({})

    Component {
        id: bannerColumn
        Column {
            objectName: "bannerColumn"

            Loader {
                id: updateBanner
                width: parent.width
                readonly property bool shown: main.app.optionalOffer

                function show() {
                    if (shown && item === null)
                        setSource("update/AppUpdateBanner.qml", { app: main.app });
                    else if (!shown)
                        source = "";
                }

                onShownChanged: show()
                Component.onCompleted: show()
            }
            ApiKeysNotice {
                objectName: "keysNotice"
                width: parent.width
                message: main.app.root.keysMessage
                retrying: main.app.root.keysRetrying
                onRetry: main.app.root.retryKeys()
            }
        }
    }
}
