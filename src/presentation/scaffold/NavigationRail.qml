import QtQuick
import Cartavo

// The wide navigation rail at the start edge: collapsed (icons above their labels) or expanded
// (icons beside their labels). It starts in the form `expanded` asks for and follows its later
// changes with an animation.
Rectangle {
    id: rail

    required property NavigatorModel navigator
    property bool expanded: false

    readonly property real collapsedWidth: 96
    readonly property real expandedWidth: 220
    // The rail's own state: animates towards `expanded`.
    property bool showExpanded: expanded
    readonly property var labelSize: showExpanded
        ? undefined : labels.labelSize(navigator.tabs, Adaptive.railItemWidth)

    // Called when the rail comes into view again: it starts from `expanded`, without animation.
    function reset() {
        widthAnimation.enabled = false;
        showExpanded = expanded;
        widthAnimation.enabled = true;
    }

    onExpandedChanged: showExpanded = expanded
    readonly property TabLabels labels: TabLabels {}

    implicitWidth: showExpanded ? expandedWidth : collapsedWidth
    color: Theme.colors.surface
    Accessible.role: Accessible.PageTabList

    Behavior on implicitWidth {
        id: widthAnimation
        NumberAnimation {
            duration: Motion.defaultSpatial
            easing.type: Easing.OutCubic
        }
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: 44
        anchors.leftMargin: rail.showExpanded ? 20 : 0
        anchors.rightMargin: rail.showExpanded ? 20 : 0
        spacing: rail.showExpanded ? 0 : 4

        Repeater {
            model: rail.navigator.tabs

            delegate: TabItem {
                required property string modelData
                tab: modelData
                width: parent.width
                horizontal: rail.showExpanded
                selected: rail.navigator.currentTab === modelData
                labelSize: rail.labelSize
                onClicked: rail.navigator.selectTab(modelData)
            }
        }
    }
}
