import QtQuick
import Cartavo

// One catalog hit of the title search: its small cover (a gamepad without one), the title in
// up to two lines, the console, year and region, and "Owned" when the user has it, at the row's
// end or, with large text, under the console line; a divider below. The whole row is one button
// (`text` is the title).
ButtonBase {
    id: row

    required property string title
    required property string supporting
    required property string cover
    required property bool owned
    property bool divider: true

    text: title
    implicitHeight: Math.max(56, texts.implicitHeight) + 16 + (divider ? 1 : 0)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        color: Theme.colors.surface
        StateLayer {
            hovered: row.hovered
            pressed: row.pressed
            focused: row.visualFocus
        }
        Rectangle {
            visible: row.divider
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.colors.outlineVariant
        }
    }

    contentItem: Item {
        ListThumbnail {
            id: thumbnail
            x: 16
            y: (row.height - (row.divider ? 1 : 0) - height) / 2
            width: 44
            height: 56
            radius: 4

            GamePicture {
                anchors.fill: parent
                source: row.cover.length > 0 ? ImageSources.of(row.cover) : ""
            }
        }
        Column {
            id: texts
            x: thumbnail.x + thumbnail.width + 16
            y: (row.height - (row.divider ? 1 : 0) - height) / 2
            width: row.width - x - (endMark.visible ? endMark.width + 16 : 0) - 16
            spacing: 2

            ThemeText {
                width: parent.width
                textStyle: Theme.type.bodyLarge
                weight: Font.DemiBold
                maximumLineCount: 2
                elide: Text.ElideRight
                text: row.title
            }
            ThemeText {
                width: parent.width
                textStyle: Theme.type.bodyMedium
                color: Theme.colors.onSurfaceVariant
                text: row.supporting
            }
            ThemeText {
                visible: row.owned && Adaptive.largeText
                textStyle: Theme.type.labelMedium
                color: Theme.colors.primary
                text: Texts.scan.owned
            }
        }
        ThemeText {
            id: endMark
            objectName: "ownedMark"
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: (row.height - (row.divider ? 1 : 0) - height) / 2
            visible: row.owned && !Adaptive.largeText
            textStyle: Theme.type.labelMedium
            color: Theme.colors.primary
            wrapMode: Text.NoWrap
            text: Texts.scan.owned
        }
    }
}
