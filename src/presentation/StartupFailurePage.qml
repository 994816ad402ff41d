import QtQuick
import Cartavo

// Shown instead of the app when start-up failed: what failed, in words the user can copy into
// a report. Nothing was deleted or rewritten because of it.
Item {
    id: page

    required property string message

    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 560)
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 48
            source: Drawables.ic_about
            color: Theme.colors.error
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.headlineSmall
            text: Texts.screens.startFailed
        }
        TextEdit {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            readOnly: true
            selectByMouse: true
            wrapMode: Text.Wrap
            color: Theme.colors.onSurfaceVariant
            font: Theme.type.bodyLarge.font
            text: page.message
        }
    }
}
