import QtQuick
import Cartavo

// The asking-price part of the lot's card: without an asking price a button that asks for one;
// with one, the amount with an edit button and the deal line below (in the error colour when
// selling one by one brings less than the seller asks). `totals` is LotSummaryViewModel.totals.
Item {
    id: asking

    property lotTotalsTexts totals
    property color contentColor: Theme.colors.onPrimaryContainer

    signal edit

    readonly property bool hasAsking: totals.hasAsking

    implicitHeight: hasAsking ? withAsking.implicitHeight : addButton.implicitHeight

    OutlinedButton {
        id: addButton
        objectName: "addAskingPrice"
        visible: !asking.hasAsking
        text: Texts.own.addAskingPrice
        leftPadding: 16
        rightPadding: 24
        onClicked: asking.edit()
        contentItem: Item {
            implicitWidth: addRow.implicitWidth
            implicitHeight: addRow.implicitHeight
            Row {
                id: addRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    source: Drawables.ic_add
                    color: Theme.colors.primary
                    size: 18
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.type.labelLarge
                    color: Theme.colors.primary
                    wrapMode: Text.NoWrap
                    text: Texts.own.addAskingPrice
                }
            }
        }
    }

    Column {
        id: withAsking
        visible: asking.hasAsking
        width: parent.width
        spacing: 4

        WordsWithAside {
            width: parent.width

            Column {
                ThemeText {
                    width: parent.width
                    textStyle: Theme.type.labelLarge
                    color: asking.contentColor
                    text: Texts.own.askingPrice
                }
                ThemeText {
                    objectName: "askingAmount"
                    width: parent.width
                    textStyle: Theme.type.titleLarge
                    weight: Font.DemiBold
                    color: asking.contentColor
                    text: asking.totals.asking
                }
            }
            TextButton {
                objectName: "editAskingPrice"
                text: Texts.common.edit
                onClicked: asking.edit()
            }
        }
        ThemeText {
            objectName: "dealLine"
            width: parent.width
            textStyle: Theme.type.bodyMedium
            weight: Font.DemiBold
            color: asking.totals.dealNegative ? Theme.colors.error : asking.contentColor
            text: asking.totals.deal
        }
    }
}
