import QtQuick
import QtQuick.Layouts
import Cartavo

// The required update: it cannot be dismissed (a tap outside and Escape do nothing) and offers
// only Update; it goes away only when its caller stops showing it.
ModalDialog {
    id: dialog

    // The last hand-over of the link was refused.
    property bool noBrowser: false

    signal update

    visible: true
    heading: Texts.screens.updateRequired

    ThemeText {
        text: Texts.screens.updateRequiredText
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.onSurfaceVariant
        Layout.fillWidth: true
    }
    NoBrowser {
        visible: dialog.noBrowser
        Layout.fillWidth: true
    }
    buttons: [
        TextButton {
            objectName: "updateRequiredButton"
            text: Texts.common.update
            onClicked: dialog.update()
        }
    ]
}
