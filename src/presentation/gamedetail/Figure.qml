import QtQuick
import Cartavo

// One secondary figure of the value card: its label, its amount and an optional note.
Column {
    id: figure

    property string label: ""
    property string value: ""
    property string note: ""
    property color contentColor: Theme.colors.onPrimaryContainer

    ThemeText {
        width: figure.width
        textStyle: Theme.type.labelMedium
        color: figure.contentColor
        text: figure.label
    }
    ThemeText {
        width: figure.width
        textStyle: Theme.type.titleLarge
        weight: Font.DemiBold
        color: figure.contentColor
        text: figure.value
    }
    ThemeText {
        visible: figure.note.length > 0
        width: figure.width
        textStyle: Theme.type.labelSmall
        color: figure.contentColor
        text: figure.note
    }
}
