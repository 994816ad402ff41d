import QtQuick
import Cartavo

// One tab of the navigation bar or the rail: its icon in the active indicator and its label,
// below the icon, or beside it in the expanded rail.
ButtonBase {
    id: item

    required property string tab
    property bool selected: false
    property bool horizontal: false
    // The labels' shrunk size, or undefined for the style's own.
    property var labelSize: undefined

    readonly property textStyle style: horizontal ? Theme.type.labelLarge : Theme.type.labelMedium
    readonly property TabLabels tabs: TabLabels {}

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: horizontal ? 56 : 64
    checkable: false
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.PageTab
    Accessible.name: label.text
    Accessible.selected: selected

    contentItem: Item {
        Rectangle {
            id: indicator
            x: item.horizontal ? 0 : (parent.width - width) / 2
            y: item.horizontal ? (parent.height - height) / 2 : 6
            width: item.horizontal ? 16 + icon.width + 8 + label.implicitWidth + 16 : 56
            height: item.horizontal ? 56 : 32
            radius: height / 2
            color: item.selected ? Theme.colors.secondaryContainer : Theme.colors.onSurface
            opacity: item.selected ? 1 : item.pressed ? 0.1 : item.hovered ? 0.08 : 0

            Behavior on color {
                ColorAnimation {
                    duration: Motion.fastEffects
                }
            }
        }
        AppIcon {
            id: icon
            x: item.horizontal ? indicator.x + 16 : (parent.width - width) / 2
            y: indicator.y + (indicator.height - height) / 2
            source: item.tabs.icon(item.tab)
            color: item.selected ? Theme.colors.onSecondaryContainer
                                 : Theme.colors.onSurfaceVariant
        }
        Text {
            id: label
            x: item.horizontal ? icon.x + icon.width + 8 : (parent.width - width) / 2
            y: item.horizontal ? (parent.height - height) / 2 : indicator.y + indicator.height + 4
            // Beside the icon: the indicator's padding, the icon and the gap come first.
            width: Math.min(implicitWidth, item.horizontal ? parent.width - 64 : parent.width)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            // Inside the indicator in the expanded rail, under it otherwise.
            color: !item.selected ? Theme.colors.onSurfaceVariant
                   : item.horizontal ? Theme.colors.onSecondaryContainer : Theme.colors.secondary
            font.family: item.style.font.family
            font.weight: item.style.font.weight
            font.letterSpacing: item.style.font.letterSpacing
            font.pixelSize: item.labelSize !== undefined ? item.labelSize
                                                         : item.style.font.pixelSize
            text: item.tabs.label(item.tab)
        }
    }
}
