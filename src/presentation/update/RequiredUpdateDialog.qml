import QtQuick
import QtQuick.Layouts
import Cartavo

// The required update: it cannot be dismissed (a tap outside and Escape do nothing) and offers
// only Update; it goes away only when its caller stops showing it.
ModalDialog {
    id: dialog

    property AppUpdateViewModel viewModel

    visible: true
    heading: Texts.screens.updateRequired

    ThemeText {
        text: Texts.screens.updateRequiredText
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.onSurfaceVariant
        Layout.fillWidth: true
    }
    NoBrowser {
        visible: dialog.viewModel !== null && dialog.viewModel.noBrowser
        Layout.fillWidth: true
    }
    buttons: [
        TextButton {
            objectName: "updateRequiredButton"
            text: Texts.common.update
            onClicked: dialog.viewModel.update()
        }
    ]
}
