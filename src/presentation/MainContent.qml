import QtQuick
import Cartavo

// What App shows once a pricing region is chosen: the scaffold with its navigation, the banner
// column above it while it has something to say, and the pages App provides itself. App loads
// this file only when it is first shown, so that a first run draws its first frame without the
// types of the scaffold and its screens.
AppScaffold {
    id: main

    // The window's App, whose root, view models and banners this shows.
    required property App app

    objectName: "scaffold"
    navigator: main.app.root.navigator
    banner: main.app.bannerShown ? bannerColumn : null
    scannerViewModel: main.app.viewModels ? main.app.viewModels.scanner : null
    lookUpViewModel: main.app.viewModels ? main.app.viewModels.lookUp : null
    entryProvider: function (kind) {
        switch (kind) {
        case "Apps":
            return {
                "source": Qt.resolvedUrl("apps/AppsScreen.qml"),
                "properties": {
                    "viewModel": main.app.viewModels.apps
                }
            };
        case "About":
            return {
                "source": Qt.resolvedUrl("about/AboutScreen.qml")
            };
        }
        return undefined;
    }

    Component {
        id: bannerColumn
        Column {
            objectName: "bannerColumn"

            Loader {
                width: parent.width
                active: main.app.optionalOffer
                sourceComponent: main.app.updateBanner
            }
            // While the data folder cannot be written, nothing the user changes is kept.
            ApiKeysNotice {
                objectName: "readOnlyNotice"
                width: parent.width
                message: main.app.root.dataReadOnly ? Texts.screens.dataReadOnly : ""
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
