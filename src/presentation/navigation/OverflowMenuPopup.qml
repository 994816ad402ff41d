import QtQuick
import QtQuick.Controls
import Cartavo

// The overflow button's menu: an item per action, with its icon and label, greyed while the
// action is disabled. Choosing one closes the menu first, then runs the action.
Menu {
    id: menu

    property list<AppBarAction> actions

    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        implicitWidth: 200
        radius: Theme.shapes.extraSmall
        color: Theme.colors.surfaceContainer
        border.color: Theme.colors.outlineVariant
    }

    Repeater {
        model: menu.actions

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
