import QtQuick
import Cartavo

// The keyboard focus indicator of a control: a 3 px ring in the secondary colour, 2 px outside
// the control's shape. Shown only while the control has focus from the keyboard (visualFocus).
Rectangle {
    id: ring

    // The control's corner radius; the ring follows it at its distance.
    property real controlRadius: 0

    anchors.fill: parent
    anchors.margins: -4
    radius: controlRadius + 4
    color: "transparent"
    border.width: 3
    border.color: Theme.colors.secondary
}
