import QtQuick
import QtQuick.Controls
import Cartavo

// The more button and its menu of the app bar actions that did not fit, in the bar's order.
// Choosing an item closes the menu first, then runs the action.
AbstractButton {
    id: more
    objectName: "overflowMenu"

    property list<AppBarAction> actions
    readonly property bool menuOpen: menu.opened

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: Texts.common.more
    onClicked: menu.open()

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

    Menu {
        id: menu
        y: more.height
        topPadding: 8
        bottomPadding: 8

        background: Rectangle {
            implicitWidth: 200
            radius: Theme.shapes.extraSmall
            color: Theme.colors.surfaceContainer
            border.color: Theme.colors.outlineVariant
        }

        Repeater {
            model: more.actions

            delegate: MenuItem {
                id: item

                required property AppBarAction modelData

                objectName: "menuItem-" + modelData.label
                enabled: modelData.enabled
                implicitHeight: 48
                leftPadding: 12
                rightPadding: 12
                onTriggered: {
                    menu.dismiss();
                    modelData.triggered();
                }

                background: Rectangle {
                    color: Theme.colors.onSurface
                    opacity: item.highlighted ? 0.08 : 0
                }
                contentItem: Row {
                    spacing: 12
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        source: item.modelData.icon
                        color: Theme.colors.onSurfaceVariant
                        opacity: item.enabled ? 1 : 0.38
                    }
                    ThemeText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: Theme.type.labelLarge
                        wrapMode: Text.NoWrap
                        opacity: item.enabled ? 1 : 0.38
                        text: item.modelData.label
                    }
                }
            }
        }
    }
}
