import QtQuick
import Cartavo

// One game of the lot: its picture, title and console, and its price (or that one is coming, or
// that it has none) at the end, or under the console with large text; a divider below.
// `selected` marks the row whose price page the side pane shows; a tap anywhere opens it.
Item {
    id: row

    required property var scanId
    required property string title
    required property string platform
    required property string console
    required property string imageUri
    required property string price
    property bool selected: false

    signal open

    implicitHeight: Math.max(48, texts.implicitHeight) + 24 + 1
    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + console + ", " + price

    InPaneColors {
        id: colors
        selected: row.selected
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 1
        color: colors.container
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.open()
    }

    ListThumbnail {
        id: thumbnail
        x: 16
        y: (row.height - 1 - height) / 2
        width: 48
        height: 48
        radius: 6

        ScanPicture {
            anchors.fill: parent
            imageUri: row.imageUri
            gameTitle: row.title
            gamePlatform: row.platform
        }
    }

    Column {
        id: texts
        x: thumbnail.x + thumbnail.width + 16
        y: (row.height - 1 - height) / 2
        width: (Adaptive.largeText ? row.width - 16 : trailing.x - 16) - x
        spacing: 2

        ThemeText {
            width: parent.width
            textStyle: Theme.type.bodyLarge
            weight: Font.DemiBold
            color: colors.headline
            maximumLineCount: 2
            elide: Text.ElideRight
            text: row.title
        }
        ThemeText {
            width: parent.width
            textStyle: Theme.type.bodyMedium
            color: colors.supporting
            text: row.console
        }
        ThemeText {
            visible: Adaptive.largeText
            width: parent.width
            textStyle: Theme.type.bodyMedium
            color: colors.supporting
            text: row.price
        }
    }

    ThemeText {
        id: trailing
        visible: !Adaptive.largeText
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: (row.height - 1 - height) / 2
        textStyle: Theme.type.bodyMedium
        color: colors.supporting
        wrapMode: Text.NoWrap
        text: row.price
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.outlineVariant
    }
}
