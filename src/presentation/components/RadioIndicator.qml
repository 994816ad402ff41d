import QtQuick
import Cartavo

// The mark of a radio button, without input of its own (the row around it takes the clicks): a
// 20 px ring, in the primary colour with a 10 px dot when checked, in on-surface-variant when
// not.
Item {
    id: indicator

    property bool checked: false
    property bool enabled: true

    implicitWidth: 20
    implicitHeight: 20
    opacity: enabled ? 1 : 0.38

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: indicator.checked ? Theme.colors.primary : Theme.colors.onSurfaceVariant
    }
    Rectangle {
        anchors.centerIn: parent
        width: indicator.checked ? 10 : 0
        height: width
        radius: width / 2
        color: Theme.colors.primary

        Behavior on width {
            NumberAnimation {
                duration: Motion.fastEffects
                easing.type: Motion.effectsEasing
            }
        }
    }
}
