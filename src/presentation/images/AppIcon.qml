import QtQuick
import Cartavo

// One of the app's vector icons (a Drawables url), drawn in one colour: by default the
// on-surface colour, like text.
TintedIcon {
    property real size: 24

    implicitWidth: size
    implicitHeight: size
    color: Theme.colors.onSurface
}
