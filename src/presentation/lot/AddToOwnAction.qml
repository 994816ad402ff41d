import QtQuick
import Cartavo

// Adds the lot's games to the collection: a button naming how many would join it (disabled
// while an add runs), the note that they are all there already, or nothing. `addition` is
// LotSummaryViewModel.addition.
Item {
    id: action

    property lotAddTexts addition
    property bool adding: false

    signal add

    readonly property int toAdd: addition.toAdd

    implicitHeight: toAdd > 0 ? button.implicitHeight + 16
                              : (addition.allInOwn ? note.implicitHeight + 16 : 0)

    FilledButton {
        id: button
        objectName: "addLotToOwn"
        visible: action.toAdd > 0
        x: 16
        width: parent.width - 32
        enabled: !action.adding
        text: action.addition.addLabel
        onClicked: action.add()
        contentItem: Item {
            implicitWidth: addRow.implicitWidth
            implicitHeight: addRow.implicitHeight
            Row {
                id: addRow
                anchors.centerIn: parent
                spacing: 8
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    source: Drawables.ic_gamepad
                    color: button.enabled ? button.labelColor : Theme.colors.onSurface
                    opacity: button.enabled ? 1 : 0.38
                    size: 18
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.type.labelLarge
                    color: button.enabled ? button.labelColor : Theme.colors.onSurface
                    opacity: button.enabled ? 1 : 0.38
                    wrapMode: Text.NoWrap
                    text: button.text
                }
            }
        }
    }
    ThemeText {
        id: note
        objectName: "lotAllInOwn"
        visible: action.toAdd === 0 && action.addition.allInOwn
        x: 16
        width: parent.width - 32
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: Texts.own.lotAllInOwn
    }
}
