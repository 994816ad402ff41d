import QtQuick
import Cartavo

// The line under an update prompt's text when no app on the device took its link.
ThemeText {
    objectName: "noBrowser"
    topPadding: 4
    text: Texts.screens.noBrowser
    textStyle: Theme.type.bodySmall
    color: Theme.colors.error
}
