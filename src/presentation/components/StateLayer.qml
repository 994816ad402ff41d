import QtQuick
import Cartavo

// The state layer of an interactive element: its content colour over the element at 8 % while
// hovered, 10 % while pressed or focused from the keyboard, nothing otherwise. Fills its parent;
// give it the parent's radius (or use it inside a clipped shape).
Rectangle {
    property bool hovered: false
    property bool pressed: false
    property bool focused: false

    anchors.fill: parent
    color: Theme.colors.onSurface
    opacity: pressed || focused ? 0.10 : hovered ? 0.08 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: Motion.fastEffects
            easing.type: Motion.effectsEasing
        }
    }
}
