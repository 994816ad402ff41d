import QtQuick
import Cartavo

// The Material 3 indeterminate linear progress indicator: a 4 px track in the secondary
// container colour with a primary bar that sweeps across it while visible. The caller sets the
// width.
Item {
    id: indicator

    property string description: ""

    implicitHeight: 4
    clip: true
    Accessible.role: Accessible.ProgressBar
    Accessible.name: description

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: Theme.colors.secondaryContainer
    }
    Rectangle {
        id: bar
        height: parent.height
        radius: 2
        color: Theme.colors.primary
        // The bar's share of the track as it sweeps, from 0 to 1.
        property real phase: 0
        x: (indicator.width * 1.5) * phase - indicator.width * 0.5
        width: indicator.width * 0.5

        NumberAnimation on phase {
            running: indicator.visible
            from: 0
            to: 1
            duration: 1500
            loops: Animation.Infinite
            easing.type: Easing.InOutCubic
        }
    }
}
