import QtQuick
import QtQuick.Layouts
import Cartavo

// A dialog that lists options with radio buttons: picking one emits `pick` with it (a pick is
// final; there is no confirm button); Cancel, Escape or a tap outside emit `dismiss`. It never
// closes itself: show it with `visible` (or open()) and hide it in both handlers. Tab moves
// through the options and Cancel; Space or Enter picks.
//
//   ChoiceDialog {
//       visible: page.choosingConsole
//       title: Texts.screens.consoleFilter
//       options: viewModel.consoles
//       selected: viewModel.console
//       label: (console) => console.name
//       onPick: (console) => { page.choosingConsole = false; viewModel.filter(console) }
//       onDismiss: page.choosingConsole = false
//   }
ModalDialog {
    id: dialog

    property string title: ""
    property var options: []
    property var selected: null
    // Option -> its text.
    property var label: (option) => String(option)
    // Option -> a second, smaller line, or an empty text (or null) for none.
    property var supportingText: (option) => ""

    signal pick(var option)
    signal dismiss

    heading: title
    onDismissRequested: dismiss()

    ListView {
        id: list
        model: dialog.options
        interactive: false
        implicitHeight: contentHeight
        spacing: 0
        Layout.fillWidth: true
        Layout.preferredHeight: contentHeight

        Accessible.role: Accessible.Grouping
        Accessible.name: dialog.title

        delegate: ButtonBase {
            id: row

            required property var modelData
            required property int index

            readonly property bool isSelected: modelData === dialog.selected
            readonly property string supporting: dialog.supportingText(modelData) || ""

            width: list.width
            implicitHeight: Math.max(48, content.implicitHeight + topPadding + bottomPadding)
            topPadding: 6
            bottomPadding: 6
            leftPadding: 0
            rightPadding: 0
            focusPolicy: Qt.StrongFocus

            Accessible.role: Accessible.RadioButton
            Accessible.name: dialog.label(modelData)
            Accessible.checkable: true
            Accessible.checked: isSelected
            onClicked: dialog.pick(modelData)

            background: Rectangle {
                radius: Theme.shapes.small
                color: "transparent"
                clip: true
                StateLayer {
                    radius: parent.radius
                    hovered: row.hovered
                    pressed: row.pressed
                    focused: row.visualFocus
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.colors.secondary
                    visible: row.visualFocus
                }
            }

            contentItem: RowLayout {
                id: content
                spacing: 12

                RadioIndicator {
                    checked: row.isSelected
                    Layout.leftMargin: 2
                    Layout.alignment: Qt.AlignVCenter
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter

                    ThemeText {
                        text: dialog.label(row.modelData)
                        textStyle: Theme.type.bodyLarge
                        Layout.fillWidth: true
                    }
                    ThemeText {
                        text: row.supporting
                        textStyle: Theme.type.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        visible: row.supporting.length > 0
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    buttons: [
        TextButton {
            text: Texts.common.cancel
            onClicked: dialog.dismiss()
        }
    ]
}
