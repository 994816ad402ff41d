import QtQuick
import Cartavo

// One dot per page, the current one wider and in the primary colour. Read as one element: the
// description (`description`, "Page 2 of 3") stands for the row.
Row {
    id: dots

    property int current: 0
    property int count: 0
    property string description: ""

    spacing: 8
    Accessible.role: Accessible.Indicator
    Accessible.name: description

    Repeater {
        model: dots.count

        Rectangle {
            required property int index
            readonly property bool isCurrent: index === dots.current

            height: 8
            width: isCurrent ? 24 : 8
            radius: 4
            color: isCurrent ? Theme.colors.primary : Theme.colors.outlineVariant
            Accessible.ignored: true

            Behavior on width {
                NumberAnimation {
                    duration: Motion.fastEffects
                }
            }
            Behavior on color {
                ColorAnimation {
                    duration: Motion.fastEffects
                }
            }
        }
    }
}
