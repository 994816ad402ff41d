import QtQuick
import Cartavo

// One owned game in the Own list: its cover or photo (a gamepad without one) in a rounded square,
// the title, console, condition and copies, the notes, and its value with the value per copy and
// the gain or loss against what was paid. With large text the value moves under the texts. Highlighted while its
// scan's price page is in the side pane. A click anywhere on it emits `clicked`.
Item {
    id: row

    required property string title
    required property string subtitle
    required property string notes
    required property string value
    required property string perCopy
    required property string gain
    required property bool gainNegative
    required property string picture
    required property var scannedGameId
    property bool highlighted: false

    signal clicked

    implicitHeight: Math.max(64, texts.implicitHeight) + 20

    InPaneHighlight {
        selected: row.highlighted
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.clicked()
    }

    ListThumbnail {
        id: thumbnail
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        radius: 10

        GamePicture {
            anchors.fill: parent
            source: row.picture.length > 0 ? ImageSources.of(row.picture) : ""
        }
    }

    Column {
        id: texts
        x: thumbnail.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - x - (Adaptive.largeText ? 0 : endValue.width + 12)
        spacing: 2

        ThemeText {
            width: parent.width
            textStyle: Theme.type.titleMedium
            maximumLineCount: 2
            elide: Text.ElideRight
            text: row.title
        }
        ThemeText {
            width: parent.width
            textStyle: Theme.type.bodySmall
            color: Theme.colors.onSurfaceVariant
            text: row.subtitle
        }
        ThemeText {
            visible: row.notes.length > 0
            width: parent.width
            textStyle: Theme.type.bodySmall
            color: Theme.colors.onSurfaceVariant
            maximumLineCount: 1
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            text: row.notes
        }
        OwnedValue {
            visible: Adaptive.largeText
            row: row
        }
    }
    OwnedValue {
        id: endValue
        visible: !Adaptive.largeText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        alignRight: true
        row: row
    }

    component OwnedValue: Column {
        property Item row
        property bool alignRight: false

        ThemeText {
            anchors.right: parent.alignRight ? parent.right : undefined
            textStyle: Theme.type.bodyMedium
            weight: Font.DemiBold
            wrapMode: Text.NoWrap
            text: parent.row.value
        }
        ThemeText {
            visible: text.length > 0
            anchors.right: parent.alignRight ? parent.right : undefined
            textStyle: Theme.type.labelSmall
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.NoWrap
            text: parent.row.perCopy
        }
        ThemeText {
            visible: text.length > 0
            anchors.right: parent.alignRight ? parent.right : undefined
            textStyle: Theme.type.labelSmall
            color: parent.row.gainNegative ? Theme.colors.error : Theme.colors.primary
            wrapMode: Text.NoWrap
            text: parent.row.gain
        }
    }
}
