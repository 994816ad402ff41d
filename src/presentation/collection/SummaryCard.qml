import QtQuick
import Cartavo

// The Own tab's summary: what the collection is worth today, its trend over the last days, the
// counts, the gain or loss against what was paid, the refresh's status line and progress, and
// the Update prices button, which stands beside the figures or below them when they need the
// room. All figures come from the view model.
Rectangle {
    id: card

    required property OwnViewModel viewModel
    readonly property OwnValueRefresh refresh: viewModel.valueRefresh

    implicitHeight: column.implicitHeight + 24
    radius: Theme.shapes.medium
    color: Theme.colors.primaryContainer

    Column {
        id: column
        x: 16
        y: 12
        width: card.width - 16 - 4
        spacing: 4

        // The figures with the button at their end, or the button below them when the figures
        // would get less than the total's width or 96 px (times the font scale) beside it.
        Item {
            id: figuresAndButton

            readonly property bool stacked: width - updateButton.implicitWidth
                                            < Math.max(total.implicitWidth, 96 * Adaptive.fontScale)

            width: parent.width
            height: stacked ? figures.height + updateButton.height
                            : Math.max(figures.height, updateButton.height)

            Column {
                id: figures
                width: figuresAndButton.stacked ? parent.width
                                                : parent.width - updateButton.implicitWidth
                spacing: 2

                ThemeText {
                    width: parent.width
                    textStyle: Theme.type.labelLarge
                    color: Theme.colors.onPrimaryContainer
                    text: Texts.own.worthToday
                }
                ThemeText {
                    id: total
                    width: parent.width
                    textStyle: Theme.type.headlineMedium
                    weight: Font.Bold
                    color: Theme.colors.onPrimaryContainer
                    text: card.viewModel.worth
                }
                Column {
                    visible: card.viewModel.hasTrend
                    width: parent.width

                    ThemeText {
                        width: parent.width
                        textStyle: Theme.type.bodyMedium
                        weight: Font.DemiBold
                        color: Theme.colors.onPrimaryContainer
                        text: card.viewModel.trendLine
                    }
                    Item {
                        width: parent.width
                        height: 28 + 4

                        Sparkline {
                            y: 2
                            width: parent.width
                            height: 28
                            values: card.viewModel.trendValues
                            color: Theme.colors.onPrimaryContainer
                            contentDescription: card.viewModel.trendDescription
                        }
                    }
                }
                ThemeText {
                    width: parent.width
                    textStyle: Theme.type.bodyMedium
                    color: Theme.colors.onPrimaryContainer
                    text: card.viewModel.counts
                }
                ThemeText {
                    visible: text.length > 0
                    width: parent.width
                    textStyle: Theme.type.bodyMedium
                    weight: Font.DemiBold
                    color: Theme.colors.onPrimaryContainer
                    text: card.viewModel.gain
                }
                ThemeText {
                    objectName: "ownStatusLine"
                    visible: text.length > 0
                    width: parent.width
                    textStyle: Theme.type.bodySmall
                    color: Theme.colors.onPrimaryContainer
                    text: card.refresh.status
                }
            }
            TextButton {
                id: updateButton
                objectName: "updatePrices"
                x: figuresAndButton.stacked ? -12 : parent.width - width
                y: figuresAndButton.stacked ? figures.height : 0
                text: Texts.own.updatePrices
                enabled: !card.refresh.refreshing
                onClicked: card.refresh.updatePrices()
            }
        }

        // The refresh's progress: a track with the done part in the primary colour.
        Rectangle {
            objectName: "ownProgress"
            visible: card.refresh.progress >= 0
            width: parent.width - 12
            height: 4
            radius: 2
            color: Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g, Theme.colors.primary.b,
                           0.24)
            Accessible.role: Accessible.ProgressBar
            Accessible.name: card.refresh.status

            Rectangle {
                width: parent.width * Math.max(0, card.refresh.progress)
                height: parent.height
                radius: 2
                color: Theme.colors.primary
            }
        }
    }
}
