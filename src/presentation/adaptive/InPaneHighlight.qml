import QtQuick
import Cartavo

// Drawn behind a row of a full-width list when its game's price page is in the side pane: a
// rounded fill that reaches `bleed` beyond the row's start and end and covers its height.
// Place it as the row's first child; it changes nothing of the row's size.
Rectangle {
    property bool selected: false
    property real bleed: 8

    visible: selected
    x: -bleed
    width: parent ? parent.width + 2 * bleed : 0
    height: parent ? parent.height : 0
    radius: Adaptive.highlightCorner
    color: Theme.colors.secondaryContainer
}
