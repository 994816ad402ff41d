import QtQuick
import Cartavo

// A text in one style of the theme's type scale, in the on-surface colour unless told otherwise.
// `weight` (Font.DemiBold, Font.Bold) sets another weight than the style's.
Text {
    property textStyle textStyle: Theme.type.bodyLarge
    property int weight: 0

    color: Theme.colors.onSurface
    font: weight > 0 ? Qt.font({
                                   "family": textStyle.font.family,
                                   "pixelSize": textStyle.font.pixelSize,
                                   "letterSpacing": textStyle.font.letterSpacing,
                                   "weight": weight
                               })
                     : textStyle.font
    lineHeight: textStyle.lineHeight
    lineHeightMode: Text.FixedHeight
    wrapMode: Text.Wrap
}
