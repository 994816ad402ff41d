import QtQuick
import Cartavo

// A text in one style of the theme's type scale, in the on-surface colour unless told otherwise.
Text {
    property textStyle textStyle: Theme.type.bodyLarge

    color: Theme.colors.onSurface
    font: textStyle.font
    lineHeight: textStyle.lineHeight
    lineHeightMode: Text.FixedHeight
    wrapMode: Text.Wrap
}
