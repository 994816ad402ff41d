import QtQuick
import QtQuick.Layouts
import Cartavo

// Records or corrects what the user owns of one game: the condition, the number of copies, the
// price paid for each and notes. It edits `fields` (OwnedCopyFields) and never closes itself:
// `save` (only while the price paid reads as one), `dismiss` (cancel, Escape, a tap outside) and,
// when `removable`, `remove` after a confirmation, which cancelling leaves with every value in
// place. The caller shows it with `visible` and hides it in each handler.
Item {
    id: owned

    property string heading: ""
    property string confirmLabel: ""
    property OwnedCopyFields fields: null
    property bool removable: false
    property bool visibleDialog: false

    signal save
    signal dismiss
    signal remove

    readonly property bool confirming: removable && fields !== null && fields.confirmingRemoval

    ModalDialog {
        id: edit
        visible: owned.visibleDialog && !owned.confirming && owned.fields !== null
        heading: owned.heading
        // A short window keeps the room of the heading for the fields.
        showHeading: parent === null || Adaptive.dialogTitleFits(parent.height,
                                                                Qt.inputMethod.keyboardRectangle.height, 0)
        maximumWidth: 440
        onDismissRequested: owned.dismiss()

        ThemeText {
            textStyle: Theme.type.labelLarge
            text: Texts.own.condition
            Layout.fillWidth: true
        }
        ConnectedChoices {
            options: ["LOOSE", "CIB", "NEW"]
            selected: owned.fields ? owned.fields.condition : "LOOSE"
            label: (option) => owned.fields ? owned.fields.conditionLabel(option) : option
            onSelect: (option) => {
                if (owned.fields) owned.fields.condition = option;
            }
            Layout.fillWidth: true
        }
        // The label stands just before its stepper, as "Condition" stands over its choices.
        Row {
            spacing: 16

            ThemeText {
                objectName: "copiesLabel"
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.type.labelLarge
                wrapMode: Text.NoWrap
                text: Texts.own.copies
            }
            Row {
                objectName: "copiesStepper"
                spacing: 12

                OutlinedButton {
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 16
                    rightPadding: 16
                    text: "\u2212"
                    enabled: owned.fields !== null && owned.fields.quantity > 1
                    Accessible.name: "\u2212 " + Texts.own.copies
                    onClicked: owned.fields.stepDown()
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.type.titleMedium
                    wrapMode: Text.NoWrap
                    text: owned.fields ? String(owned.fields.quantity) : ""
                }
                OutlinedButton {
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 16
                    rightPadding: 16
                    text: "+"
                    enabled: owned.fields !== null && owned.fields.quantity < 99
                    Accessible.name: "+ " + Texts.own.copies
                    onClicked: owned.fields.stepUp()
                }
            }
        }
        OutlinedTextField {
            id: paidField
            label: Texts.own.pricePaidEach
            containerColor: Theme.colors.surfaceContainerHigh
            prefix: owned.fields ? owned.fields.currencySymbol : ""
            error: owned.fields !== null && !owned.fields.paidValid
            text: owned.fields ? owned.fields.paid : ""
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            Layout.fillWidth: true
            Layout.topMargin: 8
            onTextEdited: if (owned.fields) owned.fields.paid = text
            onAccepted: notesField.forceActiveFocus()
        }
        OutlinedTextField {
            id: notesField
            label: Texts.own.notesOptional
            placeholderText: activeFocus && text.length === 0 ? Texts.own.notesPlaceholder : ""
            containerColor: Theme.colors.surfaceContainerHigh
            text: owned.fields ? owned.fields.notes : ""
            inputMethodHints: Qt.ImhNone
            Layout.fillWidth: true
            Layout.topMargin: 4
            onTextEdited: if (owned.fields) owned.fields.notes = text
        }
        TextButton {
            visible: owned.removable
            text: Texts.own.removeFromOwn
            contentItem: ThemeText {
                text: Texts.own.removeFromOwn
                textStyle: Theme.type.labelLarge
                color: Theme.colors.error
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.NoWrap
            }
            onClicked: owned.fields.confirmingRemoval = true
        }

        buttons: [
            TextButton {
                text: Texts.common.cancel
                onClicked: owned.dismiss()
            },
            TextButton {
                text: owned.confirmLabel
                enabled: owned.fields !== null && owned.fields.paidValid
                onClicked: owned.save()
            }
        ]
    }

    ModalDialog {
        id: confirmRemoval
        visible: owned.visibleDialog && owned.confirming
        heading: Texts.own.removeFromOwnTitle
        maximumWidth: 400
        onDismissRequested: owned.fields.confirmingRemoval = false

        ThemeText {
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: Texts.own.removeFromOwnMessage
            Layout.fillWidth: true
        }

        buttons: [
            TextButton {
                text: Texts.common.cancel
                onClicked: owned.fields.confirmingRemoval = false
            },
            TextButton {
                text: Texts.common.remove
                contentItem: ThemeText {
                    text: Texts.common.remove
                    textStyle: Theme.type.labelLarge
                    color: Theme.colors.error
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                }
                onClicked: owned.remove()
            }
        ]
    }
}
