import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cartavo

// Why the scanner shows no camera, with the ways that remain: allow it, open the settings, or
// without the camera a photo from the library or the search by name. `header` stands above
// the explanation (the lot), `footer` below it (the recent scans). Scrolls when it does not fit.
Flickable {
    id: view

    required property CameraPermission permission
    property Component header: null
    property Component footer: null

    signal choosePhoto()
    signal lookUp()

    contentHeight: Math.max(height, column.implicitHeight)
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: view.width - 48
        x: 24
        height: Math.max(view.height, implicitHeight)
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(60, headerLoader.implicitHeight + 12)
            Loader {
                id: headerLoader
                y: 12
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: view.header
            }
        }
        Item { Layout.fillHeight: true }
        ColumnLayout {
            id: explanation
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 420
            Layout.fillWidth: true
            Layout.topMargin: 24
            spacing: 12

            ThemeText {
                Layout.fillWidth: true
                textStyle: Theme.type.headlineSmall
                horizontalAlignment: Text.AlignHCenter
                text: view.permission.title
            }
            ThemeText {
                Layout.fillWidth: true
                textStyle: Theme.type.bodyLarge
                color: Theme.colors.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                text: view.permission.body
            }
            ScanButton {
                objectName: "mainAction"
                Layout.fillWidth: true
                Layout.topMargin: 8
                look: "filled"
                text: view.permission.action === "Allow" ? Texts.scan.allowCamera
                      : view.permission.action === "OpenSettings" ? Texts.scan.openSettings
                      : Texts.scan.choosePhoto
                onClicked: {
                    if (view.permission.action === "Allow")
                        view.permission.request();
                    else if (view.permission.action === "None")
                        view.choosePhoto();
                    else
                        settingsHint.visible = true;
                }
            }
            // The desktop has no settings page of its own to open: the hint says what to do.
            ThemeText {
                id: settingsHint
                objectName: "settingsHint"
                visible: false
                Layout.fillWidth: true
                textStyle: Theme.type.bodyMedium
                color: Theme.colors.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                text: Texts.scan.cameraSettingsHintIos
            }
            ScanButton {
                visible: view.permission.action === "None"
                Layout.fillWidth: true
                look: "outlined"
                text: Texts.scan.lookUpByName
                onClicked: view.lookUp()
            }
            ThemeText {
                visible: view.permission.action !== "None"
                Layout.topMargin: 12
                textStyle: Theme.type.labelLarge
                color: Theme.colors.onSurfaceVariant
                text: Texts.scan.orWithoutCamera
            }
            // Side by side, 12 apart, when each label fits half the width; else stacked.
            Item {
                id: pair
                visible: view.permission.action !== "None"
                Layout.fillWidth: true
                readonly property bool sideBySide:
                    Math.max(photosButton.implicitWidth, searchButton.implicitWidth) <= (width - 12) / 2
                implicitHeight: sideBySide ? photosButton.implicitHeight
                                           : photosButton.implicitHeight + 8 + searchButton.implicitHeight
                ScanButton {
                    id: photosButton
                    width: pair.sideBySide ? (pair.width - 12) / 2 : pair.width
                    look: "outlined"
                    text: Texts.scan.fromPhotos
                    onClicked: view.choosePhoto()
                }
                ScanButton {
                    id: searchButton
                    x: pair.sideBySide ? photosButton.width + 12 : 0
                    y: pair.sideBySide ? 0 : photosButton.height + 8
                    width: photosButton.width
                    look: "outlined"
                    text: Texts.scan.lookItUp
                    onClicked: view.lookUp()
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.topMargin: 32
            Layout.preferredHeight: footerLoader.implicitHeight
            Loader {
                id: footerLoader
                width: parent.width
                sourceComponent: view.footer
            }
        }
        Item { Layout.fillHeight: true }
    }
}
