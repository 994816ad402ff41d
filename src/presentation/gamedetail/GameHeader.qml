import QtQuick
import Cartavo

// The top of the price page: the user's photo and the catalog's cover (84 px squares, photo
// first) beside the game's texts, or above them when the texts would keep less than 150 px
// (times the font scale) or the header is narrower than 360 px; then the title, the console,
// region and year, the barcode, a warning when the match is uncertain, and the button that
// opens the correction. `header` is the view's `header`.
Item {
    id: gameHeader

    property gameHeaderTexts header

    signal fix

    readonly property bool hasPhoto: header.photo.length > 0
    readonly property bool hasCover: header.cover.length > 0
    readonly property int pictureCount: (hasPhoto ? 1 : 0) + (hasCover ? 1 : 0)
    readonly property bool sideBySide: pictureCount === 0
                                       || (width >= 360
                                           && width - 96 * pictureCount >= 150 * Adaptive.fontScale)

    implicitHeight: sideBySide ? Math.max(pictures.height, texts.implicitHeight)
                               : pictures.height + 12 + texts.implicitHeight

    Row {
        id: pictures
        spacing: 12
        height: gameHeader.pictureCount > 0 ? 84 : 0

        Thumbnail {
            visible: gameHeader.hasPhoto
            address: gameHeader.header.photo
            description: Texts.price.yourPhoto
        }
        Thumbnail {
            visible: gameHeader.hasCover
            address: gameHeader.header.cover
            description: gameHeader.header.coverDescription
        }
    }
    Column {
        id: texts
        x: gameHeader.sideBySide && gameHeader.pictureCount > 0 ? pictures.width + 12 : 0
        y: gameHeader.sideBySide ? 0 : pictures.height + 12
        width: gameHeader.width - x

        ThemeText {
            width: texts.width
            textStyle: Theme.type.headlineSmall
            weight: Font.Bold
            text: gameHeader.header.title
            Accessible.role: Accessible.Heading
        }
        ThemeText {
            visible: text.length > 0
            width: texts.width
            textStyle: Theme.type.bodyMedium
            text: gameHeader.header.subtitle
        }
        ThemeText {
            visible: text.length > 0
            width: texts.width
            textStyle: Theme.type.bodySmall
            color: Theme.colors.onSurfaceVariant
            text: gameHeader.header.barcode
        }
        ThemeText {
            visible: text.length > 0
            width: texts.width
            textStyle: Theme.type.bodySmall
            color: Theme.colors.error
            text: gameHeader.header.lowConfidence
        }
        Item {
            width: 1
            height: 2
        }
        TextButton {
            // The text button's padding lines its label up with the texts above.
            x: -12
            text: Texts.price.notThisGame
            onClicked: gameHeader.fix()
        }
    }
}
