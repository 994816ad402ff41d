import QtQuick
import Cartavo

// The notice while the service keys are unavailable: a full-width band in the error container's
// colours with the message and, while the key repository retries by itself, a Retry button at
// the end of the words or below them. Draws nothing (and takes no height) without a message.
Rectangle {
    id: notice

    // apiKeysMessage of the current key status; empty when there is nothing to say.
    property string message: ""
    // The key repository retries by itself: Retry asks it to try at once.
    property bool retrying: false

    signal retry

    visible: message.length > 0
    implicitHeight: visible ? layout.implicitHeight + 8 : 0
    color: Theme.colors.errorContainer

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    WordsWithAside {
        id: layout
        x: 16
        y: 4
        width: parent.width - 16 - 8

        ThemeText {
            text: notice.message
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onErrorContainer
            topPadding: 8
            bottomPadding: 8
        }
        // The aside: empty unless the repository retries.
        Item {
            implicitWidth: retry.visible ? retry.implicitWidth : 0
            implicitHeight: retry.visible ? retry.implicitHeight : 0

            TextButton {
                id: retry
                objectName: "keysRetry"
                visible: notice.retrying
                text: Texts.common.retry
                onClicked: notice.retry()
            }
        }
    }
}
