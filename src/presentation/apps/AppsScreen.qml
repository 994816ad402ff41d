import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cartavo

// The maker's apps: loading, the failure with Try again, the empty list, or one entry per app
// with its icon, title, version and at most one action button, all buttons as wide as the
// widest action label. Tapping an entry opens its page. Downloads are confirmed first; a link
// or app that cannot be opened is told in a notice.
Rectangle {
    id: screen
    objectName: "appsScreen"

    property NavigatorModel navigator
    property AppsViewModel viewModel: null
    // Set by the navigation host; unused here.
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined

    readonly property bool large: Adaptive.largeText
    // Every action button is at least this wide: the widest action label in the label style,
    // plus 48.
    readonly property real buttonMinWidth: Math.ceil(Math.max(openLabel.advanceWidth,
                                                              installLabel.advanceWidth,
                                                              updateLabel.advanceWidth,
                                                              viewLabel.advanceWidth)) + 48

    function actionLabel(action) {
        switch (action) {
        case "Open":
            return Texts.common.open;
        case "Install":
            return Texts.common.install;
        case "Update":
            return Texts.common.update;
        case "View":
            return Texts.screens.view;
        }
        return "";
    }

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.common.apps

    TextMetrics {
        id: openLabel
        font: Theme.type.labelLarge.font
        text: Texts.common.open
    }
    TextMetrics {
        id: installLabel
        font: Theme.type.labelLarge.font
        text: Texts.common.install
    }
    TextMetrics {
        id: updateLabel
        font: Theme.type.labelLarge.font
        text: Texts.common.update
    }
    TextMetrics {
        id: viewLabel
        font: Theme.type.labelLarge.font
        text: Texts.screens.view
    }

    // The actions follow apps installed or removed while the page was away.
    Component.onCompleted: if (viewModel) viewModel.onResume()
    onVisibleChanged: if (visible && viewModel) viewModel.onResume()
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive && screen.visible
                    && screen.viewModel)
                screen.viewModel.onResume();
        }
    }

    ScreenTopBar {
        id: topBar
        width: parent.width
        title: Texts.common.apps
        onBack: screen.navigator.goBack()
    }

    Item {
        id: box
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        readonly property string status: screen.viewModel ? screen.viewModel.status : "Loading"

        Centered {
            objectName: "loading"
            anchors.fill: parent
            visible: box.status === "Loading"

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: parent.visible
            }
            ThemeText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Texts.screens.loadingApps
                textStyle: Theme.type.bodyMedium
            }
        }
        Centered {
            objectName: "failed"
            anchors.fill: parent
            visible: box.status === "Failed"

            ThemeText {
                objectName: "problemText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: screen.viewModel && screen.viewModel.problem === "SERVER"
                      ? Texts.screens.appsServerProblem : Texts.screens.appsOffline
                textStyle: Theme.type.bodyLarge
            }
            FilledButton {
                objectName: "tryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.screens.tryAgain
                onClicked: screen.viewModel.retry()
            }
        }
        Centered {
            objectName: "empty"
            anchors.fill: parent
            visible: box.status === "Ready" && screen.viewModel.isEmpty

            ThemeText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Texts.screens.noApps
                textStyle: Theme.type.bodyLarge
            }
        }

        ListView {
            id: list
            objectName: "appsList"
            anchors.fill: parent
            visible: box.status === "Ready" && !screen.viewModel.isEmpty
            readonly property real side: 16 + Adaptive.readableSidePadding(box.width,
                                                                           Adaptive.readableWidth)
            leftMargin: side
            rightMargin: side
            topMargin: 8
            bottomMargin: 8
            spacing: 2
            clip: true
            model: screen.viewModel ? screen.viewModel.rows : []

            delegate: SegmentedListItem {
                id: entry

                required property appEntry modelData
                required property int index

                objectName: "app_" + modelData.id
                width: list.width - list.leftMargin - list.rightMargin
                groupIndex: index
                groupCount: list.count
                headline: modelData.title
                supporting: modelData.hasVersion
                            ? screen.viewModel.appVersionText(modelData.version, Texts.language)
                            : ""
                Accessible.role: Accessible.Button
                Accessible.description: screen.viewModel.openPageText(modelData.title,
                                                                      Texts.language)
                onClicked: screen.viewModel.showPage(index)

                leading: Component {
                    AppIcon48 {
                        source: entry.modelData.iconUrl
                        title: entry.modelData.title
                    }
                }
                trailing: entry.modelData.action.length > 0 && !screen.large ? actionButton : null
                below: entry.modelData.action.length > 0 && screen.large ? actionButton : null

                Component {
                    id: actionButton
                    FilledButton {
                        objectName: "action_" + entry.modelData.id
                        tonal: true
                        width: Math.max(implicitWidth, screen.buttonMinWidth)
                        text: screen.actionLabel(entry.modelData.action)
                        onClicked: screen.viewModel.act(entry.index)
                    }
                }
            }
        }
    }

    ModalDialog {
        objectName: "confirmDownload"
        visible: screen.viewModel !== null && screen.viewModel.confirmingTitle.length > 0
        heading: screen.viewModel ? screen.viewModel.confirmingTitle : ""
        onDismissRequested: screen.viewModel.dismiss()

        ThemeText {
            Layout.fillWidth: true
            text: screen.viewModel ? screen.viewModel.confirmText(Texts.language) : ""
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
        }
        buttons: [
            TextButton {
                text: Texts.common.cancel
                onClicked: screen.viewModel.dismiss()
            },
            TextButton {
                objectName: "download"
                text: Texts.screens.download
                onClicked: screen.viewModel.confirmDownload()
            }
        ]
    }
    ModalDialog {
        objectName: "notice"
        visible: screen.viewModel !== null && screen.viewModel.notice.length > 0
        showHeading: false
        onDismissRequested: screen.viewModel.dismiss()

        ThemeText {
            Layout.fillWidth: true
            text: screen.viewModel ? screen.viewModel.noticeText(Texts.language) : ""
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
        }
        buttons: [
            TextButton {
                text: Texts.common.ok
                onClicked: screen.viewModel.dismiss()
            }
        ]
    }
}
