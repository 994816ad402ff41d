import QtQuick
import Cartavo

// The copies of this game the user owns: one row per owned item with its condition and number,
// what was paid and the notes, the change of its value with a small chart, and its value; a tap
// on a row edits it (`edit` gives its row), the header's button adds copies. `copies` is the
// view's `copies`.
Rectangle {
    id: card

    property list<copyRowTexts> copies

    signal edit(int row)
    signal addCopy

    implicitHeight: column.implicitHeight
    radius: Theme.shapes.medium
    color: Theme.colors.surfaceContainerHighest

    function trendColor(trend) {
        return trend > 0 ? Theme.colors.primary
                         : trend < 0 ? Theme.colors.error : Theme.colors.onSurfaceVariant;
    }

    Column {
        id: column
        width: parent.width
        leftPadding: 16
        topPadding: 4
        rightPadding: 4
        bottomPadding: 8

        WordsWithAside {
            width: column.width - 20

            ThemeText {
                textStyle: Theme.type.labelLarge
                text: Texts.price.youOwnThis
            }
            TextButton {
                text: "+ " + Texts.price.addCopies
                onClicked: card.addCopy()
            }
        }
        Repeater {
            model: card.copies

            ButtonBase {
                id: row

                required property copyRowTexts modelData
                required property int index
                readonly property color changeColor: card.trendColor(modelData.trend)

                width: column.width - 20
                implicitHeight: rowContent.implicitHeight + 8
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title + ", " + modelData.value + ", " + Texts.common.edit
                onClicked: card.edit(index)

                background: StateLayer {
                    anchors.leftMargin: -8
                    radius: Theme.shapes.small
                    hovered: row.hovered
                    pressed: row.pressed
                    focused: row.visualFocus
                }
                contentItem: Column {
                    id: rowContent
                    topPadding: 4
                    rightPadding: 12
                    bottomPadding: 4

                    WordsWithAside {
                        width: row.width - 12

                        Column {
                            rightPadding: 8

                            ThemeText {
                                width: parent.width - 8
                                textStyle: Theme.type.titleSmall
                                text: row.modelData.title
                            }
                            ThemeText {
                                visible: text.length > 0
                                width: parent.width - 8
                                textStyle: Theme.type.bodySmall
                                color: Theme.colors.onSurfaceVariant
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                text: row.modelData.details
                            }
                            ThemeText {
                                visible: text.length > 0
                                width: parent.width - 8
                                textStyle: Theme.type.bodySmall
                                color: row.changeColor
                                text: row.modelData.change
                            }
                        }
                        Row {
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: text.length > 0
                                weight: Font.DemiBold
                                wrapMode: Text.NoWrap
                                text: row.modelData.value
                            }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                textStyle: Theme.type.labelLarge
                                color: Theme.colors.primary
                                wrapMode: Text.NoWrap
                                text: "  " + Texts.common.edit + " \u203A"
                            }
                        }
                    }
                    Item {
                        visible: row.modelData.points.length >= 2
                        width: row.width - 12
                        height: 40

                        Sparkline {
                            y: 4
                            width: parent.width
                            height: 36
                            values: row.modelData.points
                            times: row.modelData.days
                            color: row.changeColor
                            contentDescription: row.modelData.chartDescription
                        }
                    }
                }
            }
        }
    }
}
