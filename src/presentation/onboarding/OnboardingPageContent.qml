import QtQuick
import QtQuick.Layouts
import Cartavo

// One page of the introduction: its picture (the badge as it is, an icon in a circle of the
// primary container), its title and its text, centred. Pictures shrink from 88 to 64 px with
// large text or on a low window.
ColumnLayout {
    id: content

    // A map of picture, title, body and isBadge (PricingRegionOnboardingViewModel.pages).
    property var page: ({})
    property bool small: false
    readonly property real pictureSize: small ? 64 : 88

    spacing: 16

    Image {
        visible: content.page.isBadge === true
        source: visible ? Drawables[content.page.picture] : ""
        sourceSize: Qt.size(content.pictureSize, content.pictureSize)
        Layout.preferredWidth: content.pictureSize
        Layout.preferredHeight: content.pictureSize
        Layout.alignment: Qt.AlignHCenter
        Accessible.ignored: true
    }
    Rectangle {
        visible: content.page.isBadge === false
        radius: width / 2
        color: Theme.colors.primaryContainer
        Layout.preferredWidth: content.pictureSize
        Layout.preferredHeight: content.pictureSize
        Layout.alignment: Qt.AlignHCenter

        AppIcon {
            anchors.centerIn: parent
            source: parent.visible ? Drawables[content.page.picture] : ""
            size: content.pictureSize * 0.45
            color: Theme.colors.onPrimaryContainer
        }
    }
    ThemeText {
        text: content.page.title || ""
        textStyle: Theme.type.headlineSmall
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
    ThemeText {
        text: content.page.body || ""
        textStyle: Theme.type.bodyLarge
        color: Theme.colors.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
    }
}
