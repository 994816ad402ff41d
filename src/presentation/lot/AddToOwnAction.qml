import QtQuick
import Cartavo

// Adds the lot's games to the collection: a button naming how many would join it (disabled
// while an add runs), the note that they are all there already, or nothing. `toOwn` is
// LotSummaryView.toOwn.
Item {
    id: action

    property var toOwn: ({})
    property bool adding: false

    signal add

    readonly property int toAdd: toOwn.toAdd !== undefined ? toOwn.toAdd : 0

    implicitHeight: toAdd > 0 ? button.implicitHeight + 16
                              : (toOwn.allInOwn === true ? note.implicitHeight + 16 : 0)

    FilledButton {
        id: button
        objectName: "addLotToOwn"
        visible: action.toAdd > 0
        x: 16
        width: parent.width - 32
        enabled: !action.adding
        text: action.toOwn.addLabel !== undefined ? action.toOwn.addLabel : ""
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
        visible: action.toAdd === 0 && action.toOwn.allInOwn === true
        x: 16
        width: parent.width - 32
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: Texts.own.lotAllInOwn
    }
}
