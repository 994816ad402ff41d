import QtQuick
import Cartavo

// One scan in the recent-scans list: its picture, the title, console, date and "Owned", its
// price (with the condition and, once old, its age) or that a price is coming, and a cross that
// asks to delete it; a divider below. With large text the price moves under the texts as one
// line. `selected` marks the row whose price page the side pane shows.
Item {
    id: row

    required property var scanId
    required property string title
    required property string platform
    required property string imageUri
    required property bool awaitingPrice
    required property string supporting
    required property string price
    required property string condition
    required property string age
    property bool selected: false

    signal open
    signal remove

    implicitHeight: Math.max(56, texts.implicitHeight) + 24 + 1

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
        width: 56
        height: 56
        radius: 8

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
        width: trailing.x - x - 8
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
            text: row.supporting
        }
        // With large text: the price block as one line.
        ThemeText {
            visible: Adaptive.largeText && text.length > 0
            width: parent.width
            textStyle: Theme.type.bodyMedium
            color: colors.supporting
            textFormat: Text.StyledText
            text: {
                if (row.price.length > 0) {
                    let line = "<b><font color=\"" + Theme.colors.onSurface + "\">"
                        + escaped(row.price) + "</font></b>";
                    if (row.condition.length > 0) line += " · " + escaped(row.condition);
                    if (row.age.length > 0) line += " · " + escaped(row.age);
                    return line;
                }
                return row.awaitingPrice ? escaped(Texts.scan.pricePending) : "";
            }
            function escaped(value) {
                return value.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
            }
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: (row.height - 1 - height) / 2
        spacing: 4

        Column {
            visible: !Adaptive.largeText
            anchors.verticalCenter: parent.verticalCenter

            ThemeText {
                visible: row.price.length > 0
                anchors.right: parent.right
                textStyle: Theme.type.bodyMedium
                weight: Font.DemiBold
                wrapMode: Text.NoWrap
                text: row.price
            }
            ThemeText {
                visible: row.price.length > 0
                anchors.right: parent.right
                textStyle: Theme.type.labelSmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.NoWrap
                text: row.condition
            }
            ThemeText {
                visible: row.age.length > 0
                anchors.right: parent.right
                textStyle: Theme.type.labelSmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.NoWrap
                text: row.age
            }
            ThemeText {
                visible: row.price.length === 0 && row.awaitingPrice
                anchors.right: parent.right
                textStyle: Theme.type.labelSmall
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.NoWrap
                text: Texts.scan.pricePending
            }
        }
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Drawables.ic_close
            description: Texts.common.delete
            color: Theme.colors.onSurfaceVariant
            onClicked: row.remove()
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.outlineVariant
    }
}
