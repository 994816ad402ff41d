import QtQuick
import Cartavo

// The other candidates of the recognition, as a row of chips that scrolls sideways; a tap makes
// that game the scan's. `labels` is the view's `alternatives`; `choose` gives the chip's index.
Column {
    id: matches

    property var labels: []

    signal choose(int index)

    spacing: 4

    ThemeText {
        width: matches.width
        textStyle: Theme.type.labelLarge
        text: Texts.price.otherMatches
    }
    Flickable {
        width: matches.width
        height: row.height
        contentWidth: row.width
        contentHeight: row.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            spacing: 8

            Repeater {
                model: matches.labels

                AssistChip {
                    required property string modelData
                    required property int index
                    maximumWidth: Math.max(120, matches.width * 0.8)
                    text: modelData
                    onClicked: matches.choose(index)
                }
            }
        }
    }
}
