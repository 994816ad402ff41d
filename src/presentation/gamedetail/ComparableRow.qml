import QtQuick
import Cartavo

// One comparable listing: its picture, title and details (condition, shipping, barcode match),
// and its total with shipping at the end, aligned with the other rows' totals (under the
// details at a large text size). The row opens the listing when it has an address.
ButtonBase {
    id: row

    // A row of the view's `listings.rows`.
    required property comparableRowTexts listing

    signal open(string address)

    readonly property bool opens: listing.url.length > 0

    enabled: opens
    implicitHeight: Math.max(48, texts.implicitHeight) + 12
    focusPolicy: opens ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: opens
    Accessible.role: opens ? Accessible.Link : Accessible.StaticText
    Accessible.name: listing.title + ", " + listing.price
    onClicked: open(listing.url)

    background: Item {
        StateLayer {
            anchors.margins: -4
            radius: Theme.shapes.small
            hovered: row.hovered
            pressed: row.pressed
            focused: row.visualFocus
        }
    }
    contentItem: Item {
        ListThumbnail {
            id: picture
            width: 48
            height: 48
            radius: 6
            anchors.verticalCenter: parent.verticalCenter

            Image {
                anchors.fill: parent
                source: row.listing.image.length > 0 ? ImageSources.of(row.listing.image) : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 96
                sourceSize.height: 96
            }
        }
        Column {
            id: texts
            anchors.left: picture.right
            anchors.leftMargin: 12
            anchors.right: Adaptive.largeText ? parent.right : total.left
            anchors.rightMargin: Adaptive.largeText ? 0 : 12
            anchors.verticalCenter: parent.verticalCenter

            ThemeText {
                width: parent.width
                textStyle: Theme.type.bodyMedium
                maximumLineCount: 2
                elide: Text.ElideRight
                text: row.listing.title
            }
            ThemeText {
                width: parent.width
                textStyle: Theme.type.bodySmall
                color: Theme.colors.onSurfaceVariant
                text: row.listing.details
            }
            ThemeText {
                visible: Adaptive.largeText
                textStyle: Theme.type.bodyLarge
                weight: Font.DemiBold
                text: row.listing.price
            }
        }
        ThemeText {
            id: total
            visible: !Adaptive.largeText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            textStyle: Theme.type.bodyLarge
            weight: Font.DemiBold
            wrapMode: Text.NoWrap
            horizontalAlignment: Text.AlignRight
            text: row.listing.price
        }
    }
}
