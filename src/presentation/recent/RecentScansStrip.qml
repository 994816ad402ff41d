import QtQuick
import Cartavo

// The latest scans as small tiles in a row that scrolls sideways, under "Recent" and a link to
// all recent scans; light text on translucent black, so that it can lie over the camera
// preview. `scans` is a model with the rows of RecentScansModel, in the order to show; a tile's
// tap emits `open` with its scan's id and the link `all`. The row jumps back to its start when
// another scan comes first. It holds no data of its own.
Rectangle {
    id: strip

    property var scans: null
    // TILE_WIDTH (96) at a font scale of 1, widening with the scale up to 1.4.
    readonly property real tileWidth: 96 * Math.min(1.4, Math.max(1, Adaptive.fontScale))

    signal open(var scanId)
    signal all

    implicitHeight: column.implicitHeight + 16
    radius: 12
    color: Qt.rgba(0, 0, 0, 0.6)
    clip: true

    Column {
        id: column
        y: 8
        width: parent.width

        Item {
            width: parent.width
            height: Math.max(allButton.implicitHeight, heading.implicitHeight)

            ThemeText {
                id: heading
                x: 12
                width: allButton.x - x
                anchors.verticalCenter: parent.verticalCenter
                textStyle: Theme.type.titleSmall
                color: "white"
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                text: Texts.scan.recent
            }
            TextButton {
                id: allButton
                objectName: "allRecent"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.scan.allRecent
                contentItem: ThemeText {
                    text: allButton.text
                    textStyle: Theme.type.labelLarge
                    color: "white"
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                }
                onClicked: strip.all()
            }
        }

        ListView {
            id: tiles
            objectName: "recentTiles"
            width: parent.width
            height: contentItem.childrenRect.height
            orientation: ListView.Horizontal
            leftMargin: 12
            rightMargin: 12
            spacing: 8
            model: strip.scans
            boundsBehavior: Flickable.StopAtBounds

            readonly property var firstId: strip.scans ? strip.scans.firstId : -1
            onFirstIdChanged: positionViewAtBeginning()

            delegate: RecentTile {
                width: strip.tileWidth
                onClicked: strip.open(scanId)
            }
        }
    }

    component RecentTile: Column {
        id: tile

        required property var scanId
        required property string title
        required property string platform
        required property string imageUri
        required property bool owned
        required property bool awaitingPrice
        required property string price
        required property string console

        signal clicked

        Accessible.role: Accessible.Button
        Accessible.name: title

        Item {
            width: tile.width
            height: 64

            ScanPicture {
                anchors.fill: parent
                imageUri: tile.imageUri
                gameTitle: tile.title
                gamePlatform: tile.platform
                surfaceColor: Qt.rgba(1, 1, 1, 0.15)
                iconColor: "white"
            }
            // The owned badge.
            Rectangle {
                visible: tile.owned
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                width: 20
                height: 20
                radius: 10
                color: Theme.colors.primary

                AppIcon {
                    anchors.centerIn: parent
                    size: 14
                    source: Drawables.ic_check
                    color: Theme.colors.onPrimary
                }
            }
        }
        ThemeText {
            width: tile.width
            topPadding: 4
            textStyle: Theme.type.labelMedium
            color: "white"
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: tile.title
        }
        ThemeText {
            width: tile.width
            textStyle: Theme.type.labelSmall
            weight: tile.price.length > 0 ? Font.DemiBold : 0
            color: Qt.rgba(1, 1, 1, 0.8)
            maximumLineCount: Adaptive.largeText ? 2 : 1
            elide: Text.ElideRight
            text: tile.price.length > 0 ? tile.price
                  : tile.awaitingPrice ? Texts.scan.pricePending : tile.console
        }
        TapHandler {
            onTapped: tile.clicked()
        }
    }
}
