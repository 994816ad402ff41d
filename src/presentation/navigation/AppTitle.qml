import QtQuick
import Cartavo

// The product's wordmark as an app bar's title: 28 high, as wide as its proportions make it.
Item {
    implicitHeight: Adaptive.wordmarkHeight
    implicitWidth: Adaptive.wordmarkWidth(intrinsic.implicitWidth, intrinsic.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: "Cartavo"

    // The image at its own size, for its proportions.
    Image {
        id: intrinsic
        visible: false
        source: Drawables.app_wordmark
    }
    Image {
        anchors.fill: parent
        source: Drawables.app_wordmark
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
