import QtQuick
import Cartavo

// What the recent-scans screen shows with no scan stored: a camera badge, a title, a line that
// depends on whether the device has a camera, and one button back to where the user came from.
Column {
    id: empty

    property bool hasCamera: true

    signal scan

    topPadding: Math.max(24, (height - implicitHeight) / 2)
    leftPadding: 24
    rightPadding: 24
    spacing: 0

    ShapedEmoji {
        anchors.horizontalCenter: parent.horizontalCenter
        emoji: "📷"
        shape: Component {
            CookieShape {
                points: 7
            }
        }
    }
    Item {
        width: 1
        height: 16
    }
    ThemeText {
        width: empty.width - 48
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.type.titleLarge
        text: Texts.scan.noScansTitle
    }
    ThemeText {
        width: empty.width - 48
        topPadding: 8
        bottomPadding: 16
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.onSurfaceVariant
        text: empty.hasCamera ? Texts.scan.noScansBody : Texts.scan.noCameraBody
    }
    FilledButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.hasCamera ? Texts.scan.scanAGame : Texts.scan.lookItUp
        onClicked: empty.scan()
    }
}
