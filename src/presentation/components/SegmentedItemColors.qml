pragma Singleton
import QtQuick
import Cartavo

// The colours of list items in the segmented style, for SegmentedListItem and for screens that
// draw list items of their own in that style: the container in surface-container-high, a
// selected item one step stronger (its radio button carries the selection; the theme's
// saturated secondary container would outweigh the rest of a page), texts and icons in the
// theme's list-item roles.
QtObject {
    readonly property color containerColor: Theme.colors.surfaceContainerHigh
    readonly property color selectedContainerColor: Theme.colors.surfaceContainerHighest
    readonly property color headlineColor: Theme.colors.onSurface
    readonly property color selectedHeadlineColor: Theme.colors.onSurface
    readonly property color supportingColor: Theme.colors.onSurfaceVariant
    readonly property color leadingIconColor: Theme.colors.onSurfaceVariant
    readonly property color trailingIconColor: Theme.colors.onSurfaceVariant
    readonly property color stateLayerColor: Theme.colors.onSurface
}
