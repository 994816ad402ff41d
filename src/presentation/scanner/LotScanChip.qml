import QtQuick
import Cartavo

// The last game added to the running lot with its price: a spinner while it is being found,
// then the price, "not priced" or "Price pending". Opens that game's price page.
ButtonBase {
    id: chip

    property string title: ""
    // "Finding", "Found", "None" or "Waiting"
    property string priceKind: "Finding"
    property string priceText: ""
    property bool onCamera: false
    readonly property color ink: onCamera ? "white" : Theme.colors.onSurface

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: Texts.scan.addedToLot + ", " + title + (priceText.length > 0 ? ", " + priceText : "")

    background: Rectangle {
        radius: 16
        color: chip.onCamera ? Qt.rgba(0, 0, 0, 0.6) : Theme.colors.surfaceContainerHigh
    }
    contentItem: Item {
        Row {
            id: row
            x: 12
            y: 8
            spacing: 12
            Column {
                width: Math.min(Math.max(added.implicitWidth, titleText.implicitWidth), 300)
                anchors.verticalCenter: parent.verticalCenter
                ThemeText {
                    id: added
                    width: parent.width
                    textStyle: Theme.type.labelMedium
                    color: chip.ink
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    text: Texts.scan.addedToLot
                }
                ThemeText {
                    id: titleText
                    width: parent.width
                    textStyle: Theme.type.bodyMedium
                    color: chip.ink
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: chip.title
                }
            }
            Item {
                id: price
                anchors.verticalCenter: parent.verticalCenter
                width: chip.priceKind === "Finding" ? 16 : priceLabel.implicitWidth
                height: Math.max(16, priceLabel.implicitHeight)
                // The style's spinner, made when first shown.
                FirstUseLoader {
                    id: spinner
                    visible: chip.priceKind === "Finding"
                    needed: visible
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    source: "../components/StyleBusyIndicator.qml"
                    onLoaded: item.running = Qt.binding(() => spinner.visible)
                }
                ThemeText {
                    id: priceLabel
                    visible: chip.priceKind !== "Finding"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.type.bodyMedium
                    font.weight: chip.priceKind === "Found" ? Font.DemiBold : Font.Normal
                    color: chip.ink
                    wrapMode: Text.NoWrap
                    text: chip.priceText
                }
            }
        }
    }
}
