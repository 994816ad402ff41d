import QtQuick
import QtQuick.Controls
import Cartavo

// The app's name, who made it and which version is installed, and where the game catalog comes
// from under which licence (its lists ask for the credit where their data is shown): the
// developer, project and licence rows open their web sites (a failure to open one is ignored),
// the version row only tells. At most the readable width, centred; scrolls on a small window.
Rectangle {
    id: screen

    property NavigatorModel navigator
    // Set by the navigation host; unused here.
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.common.about

    ScreenTopBar {
        id: topBar
        width: parent.width
        title: Texts.common.about
        onBack: screen.navigator.goBack()
    }

    Flickable {
        id: scroller
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Adaptive.readableWidth)
        contentHeight: rows.implicitHeight + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: rows
            x: 16
            y: 8
            width: scroller.width - 32
            spacing: 2

            ThemeText {
                objectName: "appName"
                width: parent.width
                topPadding: 8
                bottomPadding: 16
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.type.headlineMedium
                text: AboutInfo.appName
                Accessible.role: Accessible.Heading
            }
            SegmentedListItem {
                objectName: "developerRow"
                width: parent.width
                groupIndex: 0
                groupCount: 2
                overline: Texts.screens.developer
                headline: AboutInfo.maker
                supporting: AboutInfo.domain
                Accessible.role: Accessible.Button
                Accessible.description: AboutInfo.openLinkText(Texts.language)
                trailing: Component {
                    ThemeText {
                        text: "↗"
                        textStyle: Theme.type.titleMedium
                    }
                }
                // The site may fail to open; nothing is said then.
                onClicked: Qt.openUrlExternally(AboutInfo.site)
            }
            SegmentedListItem {
                objectName: "versionRow"
                width: parent.width
                groupIndex: 1
                groupCount: 2
                enabled: true
                hoverEnabled: false
                focusPolicy: Qt.NoFocus
                overline: Texts.screens.version
                headline: AboutInfo.versionLabel(Texts.language)
            }
            Item {
                width: 1
                height: 22
            }
            SegmentedListItem {
                objectName: "catalogRow"
                width: parent.width
                groupIndex: 0
                groupCount: 2
                overline: Texts.screens.gameCatalog
                headline: AboutInfo.catalogProject
                supporting: Texts.screens.catalogCredit
                Accessible.role: Accessible.Button
                trailing: Component {
                    ThemeText {
                        text: "↗"
                        textStyle: Theme.type.titleMedium
                    }
                }
                onClicked: Qt.openUrlExternally(AboutInfo.catalogProjectSite)
            }
            SegmentedListItem {
                objectName: "catalogLicenceRow"
                width: parent.width
                groupIndex: 1
                groupCount: 2
                overline: Texts.screens.licence
                headline: AboutInfo.catalogLicenceName
                supporting: Texts.screens.catalogLicence
                Accessible.role: Accessible.Button
                trailing: Component {
                    ThemeText {
                        text: "↗"
                        textStyle: Theme.type.titleMedium
                    }
                }
                onClicked: Qt.openUrlExternally(AboutInfo.catalogLicenceSite)
            }
        }
    }
}
