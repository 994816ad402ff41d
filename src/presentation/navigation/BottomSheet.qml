import QtQuick
import QtQuick.Templates as T
import Cartavo

// A modal bottom sheet over the whole window: it opens straight to its full height (under a
// strip at the top, where the page beneath shows under the scrim) and is at most 640 wide.
// Dragging it down or tapping outside it emits `dismissed`; the owner decides what closes it.
// The back gesture is the owner's too: Esc does not close it by itself.
T.Drawer {
    id: sheet

    property bool showing: false
    default property alias content: box.data

    // The sheet's own item on the window's overlay: the focus inside it is the sheet's.
    readonly property Item sheetItem: contentItem ? contentItem.parent : null

    signal dismissed

    readonly property real topGap: 48

    parent: T.Overlay.overlay
    edge: Qt.BottomEdge
    modal: true
    interactive: true
    dragMargin: 0
    closePolicy: T.Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width : 0, 640)
    height: parent ? parent.height - topGap : 0
    x: parent ? (parent.width - width) / 2 : 0
    padding: 0
    topPadding: 0

    // It opens in the window's overlay, which it may get only after `showing` holds.
    onShowingChanged: showing ? openInWindow() : close()
    onParentChanged: openInWindow()
    Component.onCompleted: openInWindow()
    function openInWindow() {
        if (showing && parent !== null && parent.Window.window !== null)
            open();
    }
    onClosed: {
        if (showing)
            dismissed();
    }

    // Slides in and out as the style's drawers do.
    enter: Transition {
        SmoothedAnimation {
            velocity: 5
        }
    }
    exit: Transition {
        SmoothedAnimation {
            velocity: 5
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(Theme.colors.scrim.r, Theme.colors.scrim.g, Theme.colors.scrim.b, 0.32)
    }

    // Rounded at the top only: the lower corners lie below the window's edge.
    background: Item {
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Theme.shapes.extraLarge
            color: Theme.colors.surfaceContainerLow
        }
    }

    contentItem: Item {
        // The drag handle.
        Rectangle {
            id: handle
            anchors.horizontalCenter: parent.horizontalCenter
            y: 22
            width: 32
            height: 4
            radius: 2
            color: Theme.colors.onSurfaceVariant
            opacity: 0.4
        }
        Item {
            id: box
            anchors.fill: parent
            anchors.topMargin: 48
            clip: true
        }
    }
}
