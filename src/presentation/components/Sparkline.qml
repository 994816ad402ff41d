import QtQuick
import Cartavo

// A small line chart of money values without axes or labels: the line through `values` (cents,
// in order) in `color`, with a dot on the last value; `times` (one whole number per value, such
// as day numbers, or null) spaces them. Fewer than two values draw nothing. It has no size of
// its own: the caller sizes it (for example the full width and 28 px). Screen readers read it
// as one picture named `contentDescription`.
SparklineItem {
    property string contentDescription: ""

    Accessible.role: Accessible.Graphic
    Accessible.name: contentDescription
}
