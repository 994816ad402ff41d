import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Cartavo

// The Material 3 basic dialog the shared dialogs are built on: a card of surface-container-high
// with 28 px corners over a scrim, with a heading, a body that scrolls when it is taller than
// the window allows, and a row of buttons at the end. It never closes itself: a tap outside the
// card or Escape emits `dismissRequested`, and the caller hides it (`visible: false`) or
// removes it. Tab moves between its controls only.
T.Popup {
    id: dialog

    property string heading: ""
    // Whether the heading shows; a dialog leaves it out on a short window.
    property bool showHeading: true
    // The body's items, stacked top to bottom.
    default property alias body: bodyColumn.data
    // The buttons, at the end of the button row in the order given (the confirming one last).
    property alias buttons: buttonRow.data
    property real maximumWidth: 560
    // Whether a tap on the scrim asks to dismiss, as Escape always does.
    property bool outsideTapDismisses: true

    signal dismissRequested

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: T.Popup.NoAutoClose

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Motion.defaultEffects
            easing.type: Motion.effectsEasing
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: Motion.fastEffects
            easing.type: Motion.effectsEasing
        }
    }

    background: Rectangle {
        color: Qt.rgba(Theme.colors.scrim.r, Theme.colors.scrim.g, Theme.colors.scrim.b, 0.32)
    }

    contentItem: FocusScope {
        focus: true
        Keys.onEscapePressed: dialog.dismissRequested()

        // A tap on the scrim around the card.
        MouseArea {
            anchors.fill: parent
            onClicked: if (dialog.outsideTapDismisses) dialog.dismissRequested()
        }

        Rectangle {
            id: card
            anchors.centerIn: parent
            width: Math.min(dialog.maximumWidth, parent.width - 48)
            height: Math.min(layout.implicitHeight + 48, parent.height - 48)
            radius: Theme.shapes.extraLarge
            color: Theme.colors.surfaceContainerHigh

            Accessible.role: Accessible.Dialog
            Accessible.name: dialog.heading

            // Presses on the card stay on it instead of reaching the scrim.
            MouseArea {
                anchors.fill: parent
            }

            ColumnLayout {
                id: layout
                anchors.fill: parent
                anchors.margins: 24
                spacing: 16

                ThemeText {
                    text: dialog.heading
                    textStyle: Theme.type.headlineSmall
                    visible: dialog.showHeading && dialog.heading.length > 0
                    Layout.fillWidth: true
                }
                Flickable {
                    id: scroller
                    clip: contentHeight > height
                    contentHeight: bodyColumn.implicitHeight
                    contentWidth: width
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: bodyColumn.implicitHeight

                    ColumnLayout {
                        id: bodyColumn
                        width: scroller.width
                        spacing: 8
                    }
                }
                RowLayout {
                    id: buttonRow
                    spacing: 8
                    Layout.fillWidth: true

                    // Pushes the buttons to the end of the row.
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
