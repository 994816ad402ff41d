import QtQuick
import Cartavo

// The heading of a section of the price page: title-small, semi-bold, 8 px of room above.
ThemeText {
    topPadding: 8
    textStyle: Theme.type.titleSmall
    weight: Font.DemiBold
    Accessible.role: Accessible.Heading
}
