import QtQuick
import Cartavo

// The root of every window: applies the appearance to the theme and fills the window with the
// start-up failure, when start-up failed; the app's welcome while the first run's question is
// pending; else the scaffold with the navigation.
Rectangle {
    id: app

    // Made by the composition root; its `dark` chooses the colour scheme.
    required property SystemAppearance appearance
    // The process's navigator.
    required property NavigatorModel navigator
    // The message of the start-up step that failed; empty when start-up went well.
    property string startupFailure: ""
    // No pricing region has been chosen yet.
    property bool regionQuestionPending: false

    color: Theme.colors.background

    Binding {
        target: Theme
        property: "dark"
        value: app.appearance.dark
    }

    Loader {
        anchors.fill: parent
        sourceComponent: app.startupFailure.length > 0 ? failurePage
                         : app.regionQuestionPending ? firstRunPage : scaffold
    }

    Component {
        id: failurePage
        StartupFailurePage {
            message: app.startupFailure
        }
    }
    Component {
        id: firstRunPage
        FirstRunPage {}
    }
    Component {
        id: scaffold
        AppScaffold {
            navigator: app.navigator
        }
    }
}
