import QtQuick
import Cartavo

// The more button and its menu of the app bar actions that did not fit, in the bar's order.
// Choosing an item closes the menu first, then runs the action. The menu, with the controls it
// is made of, is loaded from its file when first opened.
ButtonBase {
    id: more
    objectName: "overflowMenu"

    property list<AppBarAction> actions
    readonly property bool menuOpen: menu.item !== null && menu.item.opened

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: Texts.common.more
    onClicked: {
        menu.needed = true;
        menu.item.open();
    }

    background: Item {
        Item {
            anchors.centerIn: parent
            width: 40
            height: 40

            StateLayer {
                radius: 20
                color: Theme.colors.onSurfaceVariant
                hovered: more.hovered
                pressed: more.pressed
                focused: more.visualFocus
            }
            FocusRing {
                controlRadius: 20
                visible: more.visualFocus
            }
        }
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            source: Drawables.ic_more
            color: Theme.colors.onSurfaceVariant
        }
    }

    FirstUseLoader {
        id: menu
        source: "OverflowMenuPopup.qml"
        onLoaded: {
            item.parent = more;
            item.y = Qt.binding(() => more.height);
            item.actions = Qt.binding(() => more.actions);
        }
    }
}
