import QtQuick
import Cartavo

// The standard top app bar of a page over the tabs: the back arrow and the page's title.
Item {
    id: bar

    property string title: ""

    signal back

    implicitHeight: 64

    BackButton {
        objectName: "backButton"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        onClicked: bar.back()
    }
    ThemeText {
        x: 56
        width: parent.width - x - 16
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        textStyle: Theme.type.titleLarge
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
    }
}
