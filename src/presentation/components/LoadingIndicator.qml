import QtQuick
import Cartavo

// The Material 3 loading indicator: a primary shape that turns and morphs between rounded
// polygons while work is under way, 48 px by default (`size`). Decoration with a description
// for screen readers; it runs only while visible.
Item {
    id: indicator

    property real size: 48
    property string description: ""

    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.ProgressBar
    Accessible.name: description

    CookieShape {
        id: shape
        anchors.centerIn: parent
        width: indicator.size * 0.79
        height: width
        color: Theme.colors.primary
        points: 7
        innerRadius: 0.8

        // One morph: round out, change the number of bumps while nearly round, sharpen again.
        readonly property var sequence: [7, 9, 5, 8, 4, 6]
        property int step: 0

        SequentialAnimation on innerRadius {
            running: indicator.visible
            loops: Animation.Infinite
            NumberAnimation {
                to: 0.97
                duration: 325
                easing.type: Easing.InOutQuad
            }
            ScriptAction {
                script: {
                    shape.step = (shape.step + 1) % shape.sequence.length;
                    shape.points = shape.sequence[shape.step];
                }
            }
            NumberAnimation {
                to: 0.8
                duration: 325
                easing.type: Easing.InOutQuad
            }
        }
        RotationAnimation on rotation {
            running: indicator.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 4550
        }
    }
}
