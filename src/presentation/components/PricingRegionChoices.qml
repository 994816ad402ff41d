import QtQuick
import QtQuick.Layouts
import Cartavo

// The eight markets to price in, always in the same order, one row each with a radio button,
// the market's name and its currency's name; the row of `selected` is checked. Tapping a row
// emits `select` with its market (by name: "US", "CANADA", ...), also for the selected one; the
// caller keeps the choice. A `note` ({ market: "UK", text: ... }) adds a third line to that
// market's row. No heading and no scrolling of its own. Tab reaches every row.
Column {
    id: choices

    property string selected: ""
    // null, or { market: <name>, text: <remark> }.
    property var note: null
    property real rowHorizontalPadding: 16
    property real rowVerticalPadding: 10

    signal select(string market)

    Accessible.role: Accessible.Grouping

    Repeater {
        model: Markets.entries

        ButtonBase {
            id: row

            required property marketEntry modelData

            readonly property bool isSelected: modelData.market === choices.selected
            readonly property string noteText: choices.note !== null
                                               && choices.note.market === modelData.market
                                               ? choices.note.text : ""

            width: choices.width
            implicitHeight: content.implicitHeight + topPadding + bottomPadding
            leftPadding: choices.rowHorizontalPadding
            rightPadding: choices.rowHorizontalPadding
            topPadding: choices.rowVerticalPadding
            bottomPadding: choices.rowVerticalPadding
            focusPolicy: Qt.StrongFocus

            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.name + ", " + modelData.currencyName
            Accessible.description: noteText
            Accessible.checkable: true
            Accessible.checked: isSelected
            onClicked: choices.select(modelData.market)

            background: Rectangle {
                radius: Theme.shapes.small
                color: "transparent"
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
                    Layout.alignment: Qt.AlignVCenter
                }
                ColumnLayout {
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter

                    ThemeText {
                        text: row.modelData.name
                        textStyle: Theme.type.bodyLarge
                        Layout.fillWidth: true
                    }
                    ThemeText {
                        text: row.modelData.currencyName
                        textStyle: Theme.type.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        Layout.fillWidth: true
                    }
                    ThemeText {
                        text: row.noteText
                        textStyle: Theme.type.labelSmall
                        color: Theme.colors.primary
                        visible: row.noteText.length > 0
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
