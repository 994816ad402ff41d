import QtQuick
import Cartavo

// A price card without prices (loading, failed, no price for the condition, no answer) that is
// exactly as tall as a priced card would be, so that the page does not jump when prices arrive
// or the condition changes: an invisible copy of the priced layout sets the height, and the
// content is centred over it. `placeholder` is the view's `pricing.placeholder`.
Rectangle {
    id: space

    property priceFigureTexts placeholder
    property int contentAlignment: Qt.AlignHCenter
    property real contentSpacing: 12
    default property alias content: column.data

    implicitHeight: Math.max(measure.implicitHeight, column.implicitHeight)
    radius: Theme.shapes.medium
    color: Theme.colors.primaryContainer

    Column {
        id: measure
        width: parent.width
        opacity: 0
        enabled: false
        Accessible.ignored: true
        topPadding: 16
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 4
        spacing: 4

        PriceFigures {
            width: measure.width - 32
            figures: space.placeholder
        }
        DetailsRow {
            width: measure.width - 32
        }
    }
    Column {
        id: column
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        padding: 16
        spacing: space.contentSpacing
    }
}
