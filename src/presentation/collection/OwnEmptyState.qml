import QtQuick
import Cartavo

// What the Own tab shows while nothing is owned: a badge, a title, how to add a game, and the
// ways there: Scan a game and Look it up, or only Look it up on a device without a camera.
Flickable {
    id: empty

    property bool hasCamera: true

    signal scan
    signal lookUp

    contentHeight: Math.max(height, column.implicitHeight + 48)
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: 24
        width: empty.width - 48
        y: Math.max(24, (empty.height - implicitHeight) / 2)
        spacing: 0

        ShapedEmoji {
            anchors.horizontalCenter: parent.horizontalCenter
            emoji: "🎮"
            shape: Component {
                CookieShape {
                    points: 4
                }
            }
        }
        Item {
            width: 1
            height: 16
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.titleLarge
            text: Texts.own.emptyTitle
        }
        Item {
            width: 1
            height: 8
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
            text: Texts.own.emptyMessage
        }
        Item {
            width: 1
            height: 24
        }
        Flow {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            // As wide as the buttons shown, so that they stand centred (hidden ones keep a width).
            width: Math.min(parent.width,
                            empty.hasCamera ? scanButton.implicitWidth + lookButton.implicitWidth + 12
                                            : searchButton.implicitWidth)
            spacing: 12

            FilledButton {
                id: scanButton
                visible: empty.hasCamera
                text: Texts.scan.scanAGame
                onClicked: empty.scan()
            }
            FilledButton {
                id: searchButton
                objectName: "ownEmptyLookUp"
                visible: !empty.hasCamera
                text: Texts.scan.lookItUp
                onClicked: empty.lookUp()
            }
            OutlinedButton {
                id: lookButton
                visible: empty.hasCamera
                text: Texts.scan.lookItUp
                onClicked: empty.lookUp()
            }
        }
    }
}
