pragma Singleton
import QtQuick
import Cartavo

// The colours of list items in the segmented style, for SegmentedListItem and for screens that
// draw list items of their own in that style: the container in surface-container-high, a
// selected item in secondary-container, texts and icons in the theme's list-item roles.
QtObject {
    readonly property color containerColor: Theme.colors.surfaceContainerHigh
    readonly property color selectedContainerColor: Theme.colors.secondaryContainer
    readonly property color headlineColor: Theme.colors.onSurface
    readonly property color selectedHeadlineColor: Theme.colors.onSecondaryContainer
    readonly property color supportingColor: Theme.colors.onSurfaceVariant
    readonly property color leadingIconColor: Theme.colors.onSurfaceVariant
    readonly property color trailingIconColor: Theme.colors.onSurfaceVariant
    readonly property color stateLayerColor: Theme.colors.onSurface
}
