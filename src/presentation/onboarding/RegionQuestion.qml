import QtQuick
import QtQuick.Layouts
import Cartavo

// The first run's question of the pricing region: a short introduction and the eight markets,
// with the one of the device's region (`detected`, a market's name or empty) preselected and
// marked as such, else the United States. Continue emits `choose` with the selected market.
// Neither a tap outside nor Escape answers or closes it: there is nothing behind it to go back
// to. Show it with `visible`; it never closes itself.
ModalDialog {
    id: question

    property string detected: ""
    // The market whose row is checked; starts at the detected one.
    property string selected: detected.length > 0 ? detected : "US"

    signal choose(string market)

    heading: Texts.screens.pricingRegionQuestion

    ThemeText {
        text: Texts.screens.pricingRegionIntro
        textStyle: Theme.type.bodyMedium
        color: Theme.colors.onSurfaceVariant
        bottomPadding: 8
        Layout.fillWidth: true
    }
    PricingRegionChoices {
        objectName: "regionChoices"
        selected: question.selected
        note: question.detected.length > 0
              ? { market: question.detected, text: Texts.screens.yourPhonesRegion } : null
        rowHorizontalPadding: 0
        rowVerticalPadding: 8
        onSelect: (market) => question.selected = market
        Layout.fillWidth: true
    }

    buttons: [
        TextButton {
            objectName: "regionContinue"
            text: Texts.screens.continueLabel
            onClicked: question.choose(question.selected)
        }
    ]
}
