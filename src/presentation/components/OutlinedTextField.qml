import QtQuick
import Cartavo

// The Material 3 outlined text field, one line: a 56 px box with a 1 px outline (2 px in the
// primary colour while focused) and a label that sits inside while the field is empty and
// unfocused, and floats onto the outline otherwise. The label is also the field's accessible
// name. Enter emits `accepted`. `prefix` (a currency sign) stands before the text while the label
// floats; `error` draws the outline and the label in the error colour. `placeholderText` shows
// while the field is empty. Made on Qt Quick alone, so the screens a start shows load no Templates
// module.
FocusScope {
    id: field

    // The field's label ("Game title").
    property string label: ""
    // The colour behind the field, which the floating label cuts out of the outline.
    property color containerColor: Theme.colors.surface
    property string prefix: ""
    property bool error: false
    property string placeholderText: ""
    property alias text: input.text
    property alias inputMethodHints: input.inputMethodHints
    property real leftPadding: 16 + (prefixText.visible ? prefixText.implicitWidth : 0)
    property real rightPadding: 16
    readonly property alias hovered: hover.hovered

    signal accepted
    signal textEdited

    readonly property bool floating: activeFocus || text.length > 0
    readonly property color accent: error ? Theme.colors.error : Theme.colors.primary

    implicitWidth: 280
    implicitHeight: 56
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.38

    // The text is the field's only part in the accessibility tree, under the field's name.
    Accessible.name: label
    Accessible.ignored: true

    HoverHandler {
        id: hover
    }

    TextInput {
        id: input
        anchors.fill: parent
        focus: true
        leftPadding: field.leftPadding
        rightPadding: field.rightPadding
        topPadding: 16
        bottomPadding: 16
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.colors.onSurface
        selectionColor: Theme.colors.primaryContainer
        selectedTextColor: Theme.colors.onPrimaryContainer
        font: Theme.type.bodyLarge.font
        selectByMouse: true
        onAccepted: field.accepted()
        onTextEdited: field.textEdited()

        Accessible.role: Accessible.EditableText
        Accessible.name: field.Accessible.name

        cursorDelegate: Rectangle {
            width: 2
            color: Theme.colors.primary
            visible: input.activeFocus && input.cursorVisible
        }
    }
    ThemeText {
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: field.placeholderText.length > 0 && field.text.length === 0
        textStyle: Theme.type.bodyLarge
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        text: field.placeholderText
    }

    // Behind the text.
    Item {
        z: -1
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            radius: Theme.shapes.extraSmall
            color: "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus || field.error ? field.accent
                          : field.hovered ? Theme.colors.onSurface : Theme.colors.outline
        }
        ThemeText {
            id: prefixText
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: field.prefix.length > 0 && field.floating
            textStyle: Theme.type.bodyLarge
            wrapMode: Text.NoWrap
            color: Theme.colors.onSurfaceVariant
            text: field.prefix
        }
        // The gap in the outline behind the floating label.
        Rectangle {
            x: floatingLabel.x - 4
            y: 0
            width: floatingLabel.implicitWidth * floatingLabel.scale + 8
            height: 2
            color: field.containerColor
            visible: field.floating && field.label.length > 0
        }
        ThemeText {
            id: floatingLabel
            x: 16
            y: field.floating ? -implicitHeight * scale / 2 : (parent.height - implicitHeight) / 2
            transformOrigin: Item.TopLeft
            scale: field.floating ? 0.75 : 1
            width: (parent.width - 32) / scale
            text: field.label
            textStyle: Theme.type.bodyLarge
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            color: field.activeFocus || field.error ? field.accent : Theme.colors.onSurfaceVariant

            Behavior on y {
                NumberAnimation {
                    duration: Motion.fastEffects
                    easing.type: Motion.effectsEasing
                }
            }
            Behavior on scale {
                NumberAnimation {
                    duration: Motion.fastEffects
                    easing.type: Motion.effectsEasing
                }
            }
        }
    }
}
