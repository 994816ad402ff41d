import QtQuick
import QtQuick.Layouts
import Cartavo

// A list item in the segmented style: items of one group stand 2 px apart, the first with large
// top corners, the last with large bottom corners, the ones between with small corners (a group
// of one has all four large). A headline, an optional supporting line, and optional leading and
// trailing content. Clicking anywhere on it emits `clicked`; Tab reaches it and Space or Enter
// clicks. Colours from SegmentedItemColors.
ButtonBase {
    id: item

    // Its place in its group: item `groupIndex` of `groupCount`.
    property int groupIndex: 0
    property int groupCount: 1
    property bool selected: false
    property string headline: ""
    // An empty text shows no second line.
    property string supporting: ""
    // A small label above the headline; empty for none.
    property string overline: ""
    // Content under the supporting line (a button that moved there for large text).
    property Component below: null
    property Component leading: null
    property Component trailing: null
    property color containerColor: selected ? SegmentedItemColors.selectedContainerColor
                                            : SegmentedItemColors.containerColor

    readonly property real outerRadius: Theme.shapes.large
    readonly property real innerRadius: Theme.shapes.extraSmall
    readonly property bool first: groupIndex === 0
    readonly property bool last: groupIndex === groupCount - 1

    implicitWidth: Math.max(200, layout.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(supporting.length > 0 ? 72 : 56,
                             layout.implicitHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.38

    Accessible.role: Accessible.Button
    Accessible.name: supporting.length > 0 ? headline + ", " + supporting : headline

    background: Item {
        CornerShape {
            id: shape
            anchors.fill: parent
            color: item.containerColor
            topLeftRadius: item.first ? item.outerRadius : item.innerRadius
            topRightRadius: item.first ? item.outerRadius : item.innerRadius
            bottomLeftRadius: item.last ? item.outerRadius : item.innerRadius
            bottomRightRadius: item.last ? item.outerRadius : item.innerRadius
        }
        CornerShape {
            anchors.fill: parent
            color: SegmentedItemColors.stateLayerColor
            opacity: item.pressed || item.visualFocus ? 0.10 : item.hovered ? 0.08 : 0
            topLeftRadius: shape.topLeftRadius
            topRightRadius: shape.topRightRadius
            bottomLeftRadius: shape.bottomLeftRadius
            bottomRightRadius: shape.bottomRightRadius
        }
        FocusRing {
            controlRadius: item.first || item.last ? item.outerRadius : item.innerRadius
            visible: item.visualFocus
        }
    }

    contentItem: RowLayout {
        id: layout
        spacing: 16

        Loader {
            sourceComponent: item.leading
            active: item.leading !== null
            visible: active
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            ThemeText {
                text: item.overline
                textStyle: Theme.type.labelMedium
                color: Theme.colors.primary
                visible: item.overline.length > 0
                Layout.fillWidth: true
            }
            ThemeText {
                text: item.headline
                textStyle: Theme.type.bodyLarge
                color: item.selected ? SegmentedItemColors.selectedHeadlineColor
                                     : SegmentedItemColors.headlineColor
                Layout.fillWidth: true
            }
            ThemeText {
                text: item.supporting
                textStyle: Theme.type.bodyMedium
                color: SegmentedItemColors.supportingColor
                visible: item.supporting.length > 0
                Layout.fillWidth: true
            }
            Loader {
                sourceComponent: item.below
                active: item.below !== null
                visible: active
                Layout.topMargin: 4
            }
        }
        Loader {
            sourceComponent: item.trailing
            active: item.trailing !== null
            visible: active
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
