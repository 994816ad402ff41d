import QtQml

// One action of an app bar: its label (tooltip, description and menu text), its icon (a
// Drawables url) and whether it may be chosen; `triggered` runs it.
QtObject {
    property string label
    property url icon
    property bool enabled: true

    signal triggered
}
