import QtQuick
import QtQuick.Controls
import Cartavo

// The scrolling frame of a price page: a column at most 640 px wide, centred, padded 20 px at
// the sides and 16 px at the top and bottom, holding by the page's state a loading indicator,
// the error's message (with a retry where trying again may help) or the loaded page.
Flickable {
    id: frame

    required property GameDetailView view

    signal share

    readonly property string kind: view.state.kind

    clip: true
    contentWidth: width
    contentHeight: Math.max(column.implicitHeight + 32, 240)
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        objectName: "pageColumn"
        x: (frame.width - width) / 2
        y: 16
        width: Math.min(frame.width, Adaptive.readableWidth) - 40
        spacing: 12

        Item {
            objectName: "pageLoading"
            visible: frame.kind === "Loading"
            width: column.width
            height: 160

            LoadingIndicator {
                anchors.centerIn: parent
                description: Texts.price.findingPrices
            }
        }
        ThemeText {
            objectName: "pageError"
            visible: frame.kind === "Error"
            width: column.width
            textStyle: Theme.type.bodyLarge
            text: frame.view.state.message
        }
        OutlinedButton {
            visible: frame.kind === "Error" && frame.view.state.retryable
            text: Texts.common.retry
            onClicked: frame.view.retry()
        }
        Loader {
            width: column.width
            active: frame.kind === "Loaded"
            sourceComponent: LoadedContent {
                width: column.width
                view: frame.view
                onShare: frame.share()
            }
        }
    }
}
