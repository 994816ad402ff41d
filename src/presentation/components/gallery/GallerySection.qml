import QtQuick
import Cartavo

// One section of the component gallery: the component's type name over its samples.
Column {
    id: section

    property string title: ""
    default property alias samples: body.data

    width: parent ? parent.width : 0
    spacing: 8

    ThemeText {
        x: 16
        width: section.width - 32
        text: section.title
        textStyle: Theme.type.titleSmall
        color: Theme.colors.primary
    }
    Column {
        id: body
        width: section.width
        spacing: 12
    }
}
