import QtQuick
import Cartavo

// The short navigation bar of narrow windows: one item per tab.
Rectangle {
    id: bar

    required property NavigatorModel navigator
    // The space of one label, in which the labels must fit.
    property real labelSpace: width / Math.max(navigator.tabs.length, 1)

    readonly property var labelSize: labels.labelSize(navigator.tabs, labelSpace)

    readonly property TabLabels labels: TabLabels {}

    implicitHeight: 64
    color: Theme.colors.surfaceContainer
    Accessible.role: Accessible.PageTabList

    Row {
        anchors.fill: parent

        Repeater {
            model: bar.navigator.tabs

            delegate: TabItem {
                required property string modelData
                tab: modelData
                width: bar.width / bar.navigator.tabs.length
                height: bar.height
                selected: bar.navigator.currentTab === modelData
                labelSize: bar.labelSize
                onClicked: bar.navigator.selectTab(modelData)
            }
        }
    }
}
