import QtQuick
import QtQuick.Controls
import Cartavo

// An app bar action's label below its button, centred on it and kept inside the window; shown
// while the pointer rests on the button or after a long press, at once while it is pressed.
ToolTip {
    id: tip

    // The ActionIcon it labels.
    property var button: null

    parent: button
    x: button !== null ? (button.width - width) / 2 : 0
    y: button !== null ? button.height + 4 : 0
    margins: 0
    delay: button !== null && button.pressed ? 0 : 500
    timeout: 3000
    visible: button !== null && (button.hovered || button.heldDown)
             && button.appBarAction.label.length > 0
    text: button !== null ? button.appBarAction.label : ""
}
