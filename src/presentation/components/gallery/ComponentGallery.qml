import QtQuick
import Cartavo

// Every shared component with sample data, for developers and for the screenshots in
// docs/screenshots (`cartavo --gallery`): `page` "" shows them all, "choiceDialog" and
// "entryDialog" (or "requiredUpdate") show that dialog open over them, "recentStrip" the
// recent-scans strip over a dark picture, as it lies over the camera. The self-test loads it.
Rectangle {
    id: gallery

    required property SystemAppearance appearance
    property string page: ""

    property string condition: "CIB"
    property string market: "UK"
    property string theme: "SYSTEM"
    property string language: "SYSTEM"

    color: Theme.colors.background

    Binding {
        target: Theme
        property: "dark"
        value: gallery.appearance.dark
    }

    GalleryFixtures {
        id: fixtures
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: content.height + 48
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            y: 16
            width: scroller.width
            spacing: 24

            Row {
                x: 4
                spacing: 8
                BackButton {}
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Components"
                    textStyle: Theme.type.titleLarge
                }
            }

            GallerySection {
                title: "ConnectedChoices"
                ConnectedChoices {
                    x: 16
                    width: parent.width - 32
                    options: ["LOOSE", "CIB", "NEW"]
                    selected: gallery.condition
                    label: (option) => ({ LOOSE: "Loose", CIB: "Complete in box",
                                          NEW: "New / sealed" })[option]
                    onSelect: (option) => gallery.condition = option
                }
                ConnectedChoices {
                    x: 16
                    width: parent.width - 32
                    options: Markets.entries.map((entry) => entry.market)
                    selected: gallery.market
                    label: (option) => Markets.entries.find((entry) => entry.market === option).name
                    onSelect: (option) => gallery.market = option
                }
            }

            GallerySection {
                title: "SegmentedChoices"
                SegmentedChoices {
                    width: parent.width
                    options: ["SYSTEM", "LIGHT", "DARK"]
                    selected: gallery.theme
                    label: (option) => ({ SYSTEM: Texts.common.systemDefault,
                                          LIGHT: Texts.screens.light,
                                          DARK: Texts.screens.dark })[option]
                    supportingText: (option) => option === "SYSTEM" ? Texts.screens.appearance : ""
                    onSelect: (option) => gallery.theme = option
                }
            }

            GallerySection {
                title: "ChoiceRow"
                ChoiceRow {
                    width: parent.width
                    title: Texts.common.language
                    options: ["SYSTEM", "ENGLISH", "GERMAN", "FRENCH", "ITALIAN", "SPANISH"]
                    selected: gallery.language
                    label: (option) => option === "SYSTEM" ? Texts.common.systemDefault
                                                           : ({ ENGLISH: "English",
                                                                GERMAN: "Deutsch",
                                                                FRENCH: "Français",
                                                                ITALIAN: "Italiano",
                                                                SPANISH: "Español" })[option]
                    supportingText: (option) => option === "SYSTEM" ? "English" : ""
                    onSelect: (option) => gallery.language = option
                }
            }

            GallerySection {
                title: "PricingRegionChoices"
                PricingRegionChoices {
                    x: 8
                    width: parent.width - 16
                    selected: gallery.market
                    note: ({ market: "UK", text: Texts.screens.yourPhonesRegion })
                    onSelect: (market) => gallery.market = market
                }
            }

            GallerySection {
                title: "ScanPicture · ListThumbnail"
                Row {
                    x: 16
                    spacing: 16
                    ListThumbnail {
                        width: 56
                        height: 56
                        ScanPicture {
                            anchors.fill: parent
                            imageUri: fixtures.samplePhoto
                            gameTitle: "Super Mario World"
                            gamePlatform: "Super Nintendo Entertainment System"
                        }
                    }
                    ListThumbnail {
                        width: 56
                        height: 56
                        ScanPicture {
                            anchors.fill: parent
                            gameTitle: "Sonic the Hedgehog"
                            gamePlatform: "Sega Genesis"
                        }
                    }
                    ListThumbnail {
                        width: 72
                        height: 96
                        radius: Theme.shapes.medium
                        ScanPicture {
                            anchors.fill: parent
                            imageUri: fixtures.samplePhoto
                        }
                    }
                    ScanPicture {
                        width: 96
                        height: 96
                        gameTitle: "Metal Gear Solid"
                        gamePlatform: "Sony PlayStation"
                        surfaceColor: Theme.colors.primaryContainer
                        iconColor: Theme.colors.onPrimaryContainer
                    }
                }
            }

            GallerySection {
                title: "Sparkline"
                Sparkline {
                    x: 16
                    width: parent.width - 32
                    height: 32
                    values: [12000, 12500, 12100, 13400, 13200, 14900, 15600]
                    color: Theme.colors.primary
                    contentDescription: "Rising"
                }
                Sparkline {
                    x: 16
                    width: parent.width - 32
                    height: 32
                    values: [9000, 8700, 8800, 7600, 7900, 7100]
                    times: [0, 1, 2, 8, 9, 10]
                    color: Theme.colors.error
                    contentDescription: "Falling"
                }
            }

            GallerySection {
                title: "ShapedEmoji"
                Row {
                    x: 16
                    spacing: 16
                    ShapedEmoji {
                        emoji: "🎮"
                    }
                    ShapedEmoji {
                        emoji: "🏆"
                        shape: Component {
                            Rectangle {
                                radius: Theme.shapes.extraLarge
                            }
                        }
                    }
                }
            }

            GallerySection {
                title: "UpdateBanner"
                UpdateBanner {
                    width: parent.width
                    text: fixtures.updateText
                    noBrowser: true
                    onUpdate: gallery.page = "requiredUpdate"
                }
            }

            GallerySection {
                title: "OutlinedTextField · TextButton"
                OutlinedTextField {
                    x: 16
                    width: parent.width - 32
                    label: Texts.components.gameTitleLabel
                    containerColor: Theme.colors.background
                }
                OutlinedTextField {
                    x: 16
                    width: parent.width - 32
                    label: Texts.components.consoleLabel
                    text: "SNES"
                    containerColor: Theme.colors.background
                }
                Row {
                    x: 8
                    spacing: 8
                    TextButton {
                        text: Texts.common.open
                        onClicked: gallery.page = "choiceDialog"
                    }
                    TextButton {
                        text: Texts.common.edit
                        onClicked: gallery.page = "entryDialog"
                    }
                    TextButton {
                        text: Texts.common.save
                        enabled: false
                    }
                }
            }
        }
    }

    ChoiceDialog {
        visible: gallery.page === "choiceDialog"
        title: Texts.screens.pricingRegion
        options: Markets.entries.map((entry) => entry.market)
        selected: gallery.market
        label: (option) => Markets.entries.find((entry) => entry.market === option).name
        supportingText: (option) => Markets.entries.find((entry) => entry.market === option)
                                            .currencyName
        onPick: (option) => {
            gallery.page = "";
            gallery.market = option;
        }
        onDismiss: gallery.page = ""
    }

    RequiredUpdateDialog {
        visible: gallery.page === "requiredUpdate"
        onUpdate: gallery.page = ""
    }

    // The strip over a stand-in for the camera's picture.
    Rectangle {
        anchors.fill: parent
        visible: gallery.page === "recentStrip"
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "#3a4a3f"
            }
            GradientStop {
                position: 1
                color: "#1b1f24"
            }
        }

        RecentScansStrip {
            objectName: "galleryRecentStrip"
            x: 16
            y: parent.height - height - 24
            width: parent.width - 32
            scans: ListModel {
                ListElement {
                    scanId: 4
                    title: "Okami"
                    platform: "Sony PlayStation 2"
                    imageUri: ""
                    owned: true
                    awaitingPrice: false
                    price: "$24.99"
                    console: "PS2"
                }
                ListElement {
                    scanId: 3
                    title: "The Legend of Zelda: Ocarina of Time"
                    platform: "Nintendo 64"
                    imageUri: ""
                    owned: false
                    awaitingPrice: true
                    price: ""
                    console: "Nintendo 64"
                }
                ListElement {
                    scanId: 2
                    title: "Tetris"
                    platform: "Nintendo Game Boy"
                    imageUri: ""
                    owned: false
                    awaitingPrice: false
                    price: ""
                    console: "Game Boy"
                }
                ListElement {
                    scanId: 1
                    title: "Super Metroid"
                    platform: "Super Nintendo Entertainment System"
                    imageUri: ""
                    owned: true
                    awaitingPrice: false
                    price: "$61.50"
                    console: "SNES"
                }
            }
        }
    }

    GameEntryDialog {
        visible: gallery.page === "entryDialog"
        heading: Texts.scan.whichGameIsIt
        confirmLabel: Texts.scan.getPrice
        suggestions: fixtures.suggestions
        fields: GameEntryFields {
            title: "Zelda"
        }
        onConfirm: gallery.page = ""
        onDismiss: gallery.page = ""
    }
}
