import QtQuick
import Cartavo

// The colours of a list item whose game's price page may be in the side pane: the list item's
// own, with the container in the secondary container colour while `selected`. A row counts as
// selected when its screen's `priceInPane` equals its scan's id (Adaptive.isInPane).
QtObject {
    property bool selected: false

    readonly property color container: selected ? Theme.colors.secondaryContainer
                                                : Theme.colors.surface
    readonly property color headline: Theme.colors.onSurface
    readonly property color supporting: Theme.colors.onSurfaceVariant
    readonly property color leadingIcon: Theme.colors.onSurfaceVariant
    readonly property color trailingIcon: Theme.colors.onSurfaceVariant
}
