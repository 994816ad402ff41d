pragma Singleton
import QtQuick

// Durations and easing of the theme's expressive motion: spatial movement (position, size)
// overshoots a little and settles, effects (colour, opacity) ease out without overshoot.
QtObject {
    readonly property int fastSpatial: 350
    readonly property int defaultSpatial: 500
    readonly property int slowSpatial: 650
    readonly property int fastEffects: 150
    readonly property int defaultEffects: 200
    readonly property int slowEffects: 300
    readonly property int spatialEasing: Easing.OutBack
    readonly property real spatialOvershoot: 1.1
    readonly property int effectsEasing: Easing.OutCubic
}
