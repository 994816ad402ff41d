import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Cartavo

// The settings page: appearance, language, pricing region, the recognition provider (where the
// build lets the user choose it) and its model, the backup and restore of all data, and crash
// reporting, on one scrolling column at most the readable width. Every control shows the saved
// value, not the tap. Backup and restore messages show once, in a bar at the bottom. The
// navigation host sets the first four properties; both view models outlive the page, so a
// question or message still open when it closes is there when it opens again.
Rectangle {
    id: screen

    property NavigatorModel navigator
    property string kind
    property var scannedGameId: -1
    property var priceInPane: undefined
    property SettingsViewModel viewModel: ScreenRegistry.settings
    property BackupViewModel backup: ScreenRegistry.backup

    readonly property bool working: backup !== null && backup.working

    color: Theme.colors.surface
    Accessible.role: Accessible.Pane
    Accessible.name: Texts.common.settings

    // A backup made while the page is open goes to the save dialog; closing the page stops it.
    Connections {
        target: screen.backup
        function onBackupReady(file) {
            sharer.share(file);
        }
    }
    Component.onDestruction: {
        if (backup !== null && backingUp)
            backup.cancelWork();
    }
    property bool backingUp: false
    onWorkingChanged: if (!working) backingUp = false

    // Where the backup went, or why it went nowhere, shows in the message bar.
    FileSharer {
        id: sharer
        title: Texts.components.saveBackupTitle
        onSaved: (message) => screen.backup.showMessage(message)
        onFailed: (message) => screen.backup.showMessage(message)
    }
    ZipFileOpener {
        id: opener
        title: Texts.components.openBackupTitle
        acceptLabel: Texts.screens.restore
        onPicked: (file) => {
            if (file !== null && screen.backup !== null)
                screen.backup.open(file);
        }
    }

    Item {
        id: topBar
        width: parent.width
        height: 64

        BackButton {
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            onClicked: screen.navigator.goBack()
        }
        ThemeText {
            x: 56
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.common.settings
            textStyle: Theme.type.titleLarge
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    Flickable {
        id: scroller
        objectName: "settingsScroller"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            width: Math.min(scroller.width, Adaptive.readableWidth)
            x: (scroller.width - width) / 2
            spacing: 0
            visible: screen.viewModel !== null

            SectionHeader {
                text: Texts.screens.appearance
            }
            ConnectedChoices {
                objectName: "themeChoices"
                options: ["SYSTEM", "LIGHT", "DARK"]
                selected: screen.viewModel ? screen.viewModel.themeMode : null
                label: (mode) => mode === "SYSTEM" ? Texts.common.systemDefault
                                                   : mode === "LIGHT" ? Texts.screens.light
                                                                      : Texts.screens.dark
                onSelect: (mode) => screen.viewModel.selectThemeMode(mode)
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
            }
            SectionHeader {
                text: Texts.common.language
            }
            ChoiceRow {
                objectName: "languageRow"
                title: Texts.common.language
                options: ["SYSTEM", "ENGLISH", "GERMAN", "FRENCH", "ITALIAN", "SPANISH"]
                selected: screen.viewModel ? screen.viewModel.language : null
                // Texts.language ties the labels to the active language.
                label: (language) => Texts.language.length >= 0
                                     ? screen.viewModel.languageLabel(language) : ""
                onSelect: (language) => screen.viewModel.selectLanguage(language)
                Layout.fillWidth: true
            }
            SectionHeader {
                text: Texts.screens.pricingRegion
            }
            Note {
                text: Texts.screens.pricingRegionExplanation
                bottomPadding: 8
            }
            ChoiceRow {
                objectName: "regionRow"
                title: Texts.screens.pricingRegion
                options: Markets.entries.map((entry) => entry.market)
                selected: screen.viewModel ? screen.viewModel.market : null
                label: (market) => {
                    const entry = Markets.entries.find((e) => e.market === market);
                    return entry ? entry.name : market;
                }
                supportingText: (market) => {
                    const entry = Markets.entries.find((e) => e.market === market);
                    return entry ? entry.currencyName : "";
                }
                onSelect: (market) => screen.viewModel.selectMarket(market)
                Layout.fillWidth: true
            }

            SectionHeader {
                visible: screen.viewModel !== null && screen.viewModel.chooseRecognition
                text: Texts.screens.recognitionProvider
            }
            SegmentedChoices {
                objectName: "providerChoices"
                visible: screen.viewModel !== null && screen.viewModel.chooseRecognition
                options: screen.viewModel ? screen.viewModel.availableProviders : []
                selected: screen.viewModel ? screen.viewModel.provider : null
                label: (provider) => Texts.language.length >= 0
                                     ? screen.viewModel.providerLabel(provider) : ""
                onSelect: (provider) => screen.viewModel.selectProvider(provider)
                Layout.fillWidth: true
            }

            // The block of the selected provider.
            readonly property string provider: screen.viewModel ? screen.viewModel.provider : ""

            SectionHeader {
                visible: content.provider === "open_source"
                text: Texts.screens.openSourceModel
            }
            SegmentedChoices {
                objectName: "openModelChoices"
                visible: content.provider === "open_source"
                options: screen.viewModel ? screen.viewModel.availableOpenVlmModels : []
                selected: screen.viewModel ? screen.viewModel.openVlmModel : null
                onSelect: (model) => screen.viewModel.selectOpenVlmModel(model)
                Layout.fillWidth: true
            }
            SectionHeader {
                visible: content.provider === "gemini_nano"
                text: Texts.screens.onDeviceModel
            }
            Note {
                visible: content.provider === "gemini_nano"
                text: screen.viewModel && screen.viewModel.onDeviceModel === "READY"
                      ? Texts.screens.onDeviceModelInUse : Texts.screens.onDeviceModelDownloading
            }
            SectionHeader {
                objectName: "freeModelsHeader"
                visible: content.provider === "gemini_nano" || content.provider === "free"
                text: Texts.screens.freeModels
            }
            Note {
                visible: content.provider === "gemini_nano" || content.provider === "free"
                text: Texts.screens.freeModelsNote
            }
            SectionHeader {
                visible: content.provider !== "open_source" && content.provider !== "gemini_nano"
                         && content.provider !== "free"
                text: Texts.screens.geminiModel
            }
            SegmentedChoices {
                objectName: "geminiModelChoices"
                visible: content.provider !== "open_source" && content.provider !== "gemini_nano"
                         && content.provider !== "free"
                options: screen.viewModel ? screen.viewModel.availableModels : []
                selected: screen.viewModel ? screen.viewModel.model : null
                onSelect: (model) => screen.viewModel.selectModel(model)
                Layout.fillWidth: true
            }

            SectionHeader {
                text: Texts.screens.yourData
            }
            Note {
                text: Texts.screens.backupExplanation
            }
            Flow {
                spacing: 12
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                Layout.bottomMargin: 12

                OutlinedButton {
                    objectName: "backUpButton"
                    text: Texts.screens.backUp
                    enabled: !screen.working && screen.backup !== null
                    onClicked: {
                        screen.backingUp = true;
                        screen.backup.backUp();
                    }
                }
                OutlinedButton {
                    objectName: "restoreButton"
                    text: Texts.screens.restore
                    enabled: !screen.working && screen.backup !== null
                    onClicked: opener.open()
                }
                Basic.BusyIndicator {
                    objectName: "workingIndicator"
                    visible: screen.working
                    running: visible
                    width: 36
                    height: 36
                }
                // A large collection takes a while: the work can be stopped, leaving the data
                // and the folders as they were.
                TextButton {
                    objectName: "stopWorkButton"
                    visible: screen.working
                    text: Texts.common.cancel
                    onClicked: screen.backup.cancelWork()
                }
            }

            SectionHeader {
                text: Texts.screens.privacy
            }
            SegmentedListItem {
                objectName: "crashReportingSwitch"
                headline: Texts.screens.crashReporting
                supporting: Texts.screens.crashReportingExplanation
                checkable: false
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: on
                readonly property bool on: screen.viewModel !== null
                                           && screen.viewModel.crashReporting
                trailing: Component {
                    SwitchTrack {
                        on: screen.viewModel !== null && screen.viewModel.crashReporting
                    }
                }
                onClicked: screen.viewModel.setCrashReporting(!on)
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
            }
            Item {
                implicitHeight: 16
            }
        }
    }

    ModalDialog {
        objectName: "restoreDialog"
        visible: screen.backup !== null && screen.backup.restorePending
        heading: Texts.screens.restoreTitle
        onDismissRequested: screen.backup.cancelRestore()

        ThemeText {
            text: screen.backup ? screen.backup.restoreQuestion : ""
            textStyle: Theme.type.bodyMedium
            color: Theme.colors.onSurfaceVariant
            Layout.fillWidth: true
        }
        buttons: [
            TextButton {
                objectName: "restoreCancel"
                text: Texts.common.cancel
                onClicked: screen.backup.cancelRestore()
            },
            TextButton {
                objectName: "restoreConfirm"
                text: Texts.screens.restore
                onClicked: screen.backup.confirmRestore()
            }
        ]
    }

    // The message of the last backup or restore, shown once for a short while.
    MessageBar {
        objectName: "snackbar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: screen.backup ? screen.backup.message : ""
        onShown: screen.backup.messageShown()
    }

    component SectionHeader: ThemeText {
        textStyle: Theme.type.labelLarge
        color: Theme.colors.primary
        leftPadding: 16
        rightPadding: 16
        topPadding: 12
        bottomPadding: 12
        Layout.fillWidth: true
    }

    component Note: ThemeText {
        textStyle: Theme.type.bodySmall
        color: Theme.colors.onSurfaceVariant
        leftPadding: 16
        rightPadding: 16
        Layout.fillWidth: true
    }

    // The switch's look; the list item it sits on takes the taps.
    component SwitchTrack: Rectangle {
        property bool on: false
        implicitWidth: 52
        implicitHeight: 32
        radius: 16
        color: on ? Theme.colors.primary : Theme.colors.surfaceContainerHighest
        border.width: on ? 0 : 2
        border.color: Theme.colors.outline

        Rectangle {
            width: parent.on ? 24 : 16
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            x: parent.on ? parent.width - width - 4 : 8
            color: parent.on ? Theme.colors.onPrimary : Theme.colors.outline
            Behavior on x {
                NumberAnimation {
                    duration: Motion.fastEffects
                }
            }
        }
    }
}
