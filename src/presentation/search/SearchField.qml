import QtQuick
import Cartavo

// The title search's field: what the view model holds as typed, each edit handed on at once (the
// view model waits for a pause in typing); a hint inside while it is empty and, while it holds
// anything (blanks too), a cross that empties it without moving the focus. Enter only puts the
// keyboard away. It does not take the focus by itself: the screen gives it when the tab opens.
OutlinedTextField {
    id: field

    required property LookUpViewModel viewModel

    objectName: "lookUpField"
    rightPadding: clear.visible ? 52 : 16
    containerColor: Theme.colors.surface
    inputMethodHints: Qt.ImhNoPredictiveText
    text: viewModel.text
    Accessible.name: Texts.scan.searchPlaceholder
    onTextEdited: viewModel.setText(text)
    onAccepted: field.focus = false

    // A clear from outside the field (the cross, another screen) reaches the text as well.
    Connections {
        target: field.viewModel
        function onQueryChanged() {
            if (field.text !== field.viewModel.text)
                field.text = field.viewModel.text;
        }
    }

    ThemeText {
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text.length === 0
        textStyle: Theme.type.bodyLarge
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        elide: Text.ElideRight
        text: Texts.scan.searchPlaceholder
    }
    IconButton {
        id: clear
        objectName: "clearSearch"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text.length > 0
        focusPolicy: Qt.NoFocus
        iconSource: Drawables.ic_close
        description: Texts.common.clearText
        onClicked: field.viewModel.setText("")
    }
}
