import QtQuick
import Cartavo

// The root of every window: applies the appearance to the theme and fills the window with the
// start-up failure, when start-up failed, or the app.
Rectangle {
    id: app

    // Made by the composition root; its `dark` chooses the colour scheme.
    required property SystemAppearance appearance
    // The message of the start-up step that failed; empty when start-up went well.
    property string startupFailure: ""

    color: Theme.colors.background

    Binding {
        target: Theme
        property: "dark"
        value: app.appearance.dark
    }

    Loader {
        anchors.fill: parent
        sourceComponent: app.startupFailure.length > 0 ? failurePage : firstRunPage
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
}
