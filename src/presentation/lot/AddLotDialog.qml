import QtQuick
import QtQuick.Layouts
import Cartavo

// Asks before the lot's games join the collection and says what will be saved: how the asking
// price becomes the price paid, which games get none, in which condition they are added and that
// games already owned stay as they are. `addition` is
// LotSummaryViewModel.addition, read afresh while open.
// It never closes itself: `confirm` from Add, `dismiss` from Cancel, Escape or a tap outside.
Item {
    id: confirmation

    property bool visibleDialog: false
    property lotAddTexts addition

    signal confirm
    signal dismiss

    ModalDialog {
        objectName: "addLotDialog"
        visible: confirmation.visibleDialog
        heading: confirmation.addition.title
        maximumWidth: 480
        onDismissRequested: confirmation.dismiss()

        Repeater {
            model: confirmation.addition.paragraphs
            delegate: ThemeText {
                required property string modelData
                Layout.fillWidth: true
                textStyle: Theme.type.bodyMedium
                color: Theme.colors.onSurfaceVariant
                text: modelData
            }
        }

        buttons: [
            TextButton {
                text: Texts.common.cancel
                onClicked: confirmation.dismiss()
            },
            TextButton {
                objectName: "confirmAddLot"
                text: Texts.own.add
                onClicked: confirmation.confirm()
            }
        ]
    }
}
