import QtQuick
import QtQuick.Templates as T
import Cartavo

// The Material 3 outlined text field, one line: a 56 px box with a 1 px outline (2 px in the
// primary colour while focused) and a label that sits inside while the field is empty and
// unfocused, and floats onto the outline otherwise. The label is also the field's accessible
// name. Enter emits `accepted`. `prefix` (a currency sign) stands before the text while the label
// floats; `error` draws the outline and the label in the error colour.
T.TextField {
    id: field

    // The field's label ("Game title").
    property string label: ""
    // The colour behind the field, which the floating label cuts out of the outline.
    property color containerColor: Theme.colors.surface
    property string prefix: ""
    property bool error: false

    readonly property bool floating: activeFocus || text.length > 0
    readonly property color accent: error ? Theme.colors.error : Theme.colors.primary

    implicitWidth: 280
    implicitHeight: 56
    leftPadding: 16 + (prefixText.visible ? prefixText.implicitWidth : 0)
    rightPadding: 16
    topPadding: 16
    bottomPadding: 16
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.colors.onSurface
    selectionColor: Theme.colors.primaryContainer
    selectedTextColor: Theme.colors.onPrimaryContainer
    placeholderTextColor: Theme.colors.onSurfaceVariant
    font: Theme.type.bodyLarge.font
    selectByMouse: true
    opacity: enabled ? 1 : 0.38

    Accessible.role: Accessible.EditableText
    Accessible.name: label

    cursorDelegate: Rectangle {
        width: 2
        color: Theme.colors.primary
        visible: field.activeFocus && field.cursorVisible
    }

    background: Item {
        implicitHeight: 56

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
