import QtQuick
import QtQuick.Layouts
import Cartavo

// Lets the user type a game by hand: a title and a console. While a title of three or more
// characters is typed, up to five catalog games are offered below it (after a quiet time, see
// GameSuggestions); choosing one fills the title and the console's full name. The confirm
// button (labelled by the caller) is enabled while the title is not blank and emits `confirm`
// with the title and the console trimmed; Enter in the console field does the same. Cancel,
// Escape or a tap outside emit `dismiss`. It never closes itself: the caller shows it with
// `visible` and hides it in both handlers. Without `suggestions` nothing is offered.
//
//   GameEntryDialog {
//       visible: page.typingGame
//       heading: Texts.scan.typeGameHeading
//       confirmLabel: Texts.scan.save
//       suggestions: viewModel.gameSuggestions
//       onConfirm: (title, platform) => { page.typingGame = false; viewModel.save(title, platform) }
//       onDismiss: page.typingGame = false
//   }
ModalDialog {
    id: dialog

    property string confirmLabel: ""
    property SuggestionSource suggestions: null
    // What the user typed; a caller that opens the dialog prefilled passes its own.
    property GameEntryFields fields: GameEntryFields {}

    // What the fields hold; empty once a caller's fields have gone.
    readonly property string typedTitle: fields ? fields.title : ""
    readonly property string typedPlatform: fields ? fields.platform : ""
    readonly property bool titleBlank: typedTitle.trim().length === 0
    readonly property alias suggestionRows: lookUp.rows

    signal confirm(string title, string platform)
    signal dismiss

    // On a short window with an on-screen keyboard the fields keep the room of the heading.
    showHeading: !Qt.inputMethod.visible
                 || (parent !== null
                     && parent.height - Qt.inputMethod.keyboardRectangle.height >= 136 + 96)
    onDismissRequested: dismiss()
    onOpened: titleField.forceActiveFocus()

    function confirmIfReady() {
        if (!titleBlank) confirm(typedTitle.trim(), typedPlatform.trim());
    }

    GameSuggestions {
        id: lookUp
        source: dialog.suggestions
        title: dialog.typedTitle
        picked: dialog.fields ? dialog.fields.picked : ""
        market: LocalMarket.market
    }

    OutlinedTextField {
        id: titleField
        label: Texts.components.gameTitleLabel
        containerColor: Theme.colors.surfaceContainerHigh
        text: dialog.typedTitle
        inputMethodHints: Qt.ImhNoPredictiveText
        Layout.fillWidth: true
        Layout.topMargin: 8
        onTextEdited: if (dialog.fields) dialog.fields.title = text
        onAccepted: consoleField.forceActiveFocus()
    }

    ColumnLayout {
        spacing: 0
        visible: lookUp.rows.length > 0
        Layout.fillWidth: true

        Repeater {
            model: lookUp.rows

            ButtonBase {
                id: suggestion

                required property gameSuggestion modelData

                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                topPadding: 6
                bottomPadding: 6
                leftPadding: 4
                rightPadding: 4
                focusPolicy: Qt.StrongFocus
                Layout.fillWidth: true

                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                onClicked: {
                    // Filling the title empties the rows, which removes this one: everything
                    // needed is taken before.
                    const fields = dialog.fields;
                    const title = modelData.title;
                    const platform = modelData.platformName;
                    const rows = lookUp;
                    const next = consoleField;
                    if (!fields) return;
                    fields.picked = title;
                    fields.title = title;
                    fields.platform = platform;
                    rows.clear();
                    next.forceActiveFocus();
                }

                background: Rectangle {
                    radius: Theme.shapes.extraSmall
                    color: "transparent"
                    StateLayer {
                        radius: parent.radius
                        color: Theme.colors.primary
                        hovered: suggestion.hovered
                        pressed: suggestion.pressed
                        focused: suggestion.visualFocus
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.colors.secondary
                        visible: suggestion.visualFocus
                    }
                }
                contentItem: ThemeText {
                    text: suggestion.modelData.label
                    textStyle: Theme.type.bodyMedium
                    color: Theme.colors.primary
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }

    OutlinedTextField {
        id: consoleField
        label: Texts.components.consoleLabel
        containerColor: Theme.colors.surfaceContainerHigh
        text: dialog.typedPlatform
        inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
        Layout.fillWidth: true
        Layout.topMargin: 8
        onTextEdited: if (dialog.fields) dialog.fields.platform = text
        onAccepted: dialog.confirmIfReady()
    }

    buttons: [
        TextButton {
            text: Texts.common.cancel
            onClicked: dialog.dismiss()
        },
        TextButton {
            text: dialog.confirmLabel
            enabled: !dialog.titleBlank
            onClicked: dialog.confirmIfReady()
        }
    ]
}
