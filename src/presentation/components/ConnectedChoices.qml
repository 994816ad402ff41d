import QtQuick
import Cartavo

// One line of connected toggle buttons, one per option, for choosing one value: the option
// equal to `selected` is checked. A click emits `select` with its option, also for the option
// already selected; nothing is kept here, so the caller passes the new value back. The row
// scrolls sideways when the buttons do not fit and keeps the selected one in view, 24 px clear
// of the edges. Tab reaches every button; each reads as a radio button named by its label.
//
//   ConnectedChoices {
//       options: ["LOOSE", "CIB", "NEW"]
//       selected: viewModel.condition
//       label: (option) => Texts.price[option.toLowerCase()]
//       onSelect: (option) => viewModel.chooseCondition(option)
//   }
Item {
    id: choices

    property var options: []
    property var selected: null
    // Option -> the button's text.
    property var label: (option) => String(option)

    // Whether the row is moving to keep the selection in view.
    readonly property bool scrolling: scroll.running

    signal select(var option)

    implicitWidth: row.implicitWidth
    implicitHeight: 40
    clip: true

    Accessible.role: Accessible.Grouping

    function selectedIndex() {
        for (let i = 0; i < options.length; ++i) {
            if (options[i] === selected) return i;
        }
        return -1;
    }

    // Moves the row so that the selected button shows; a newer call replaces a scroll under way.
    function keepSelectedInView() {
        const index = selectedIndex();
        const button = index >= 0 ? buttons.itemAt(index) : null;
        // Not measured yet, or the row is not laid out.
        if (button === null || button.width <= 0 || flick.width <= 0) return;
        const target = ChoiceScroll.target(button.x, button.x + button.width, flick.contentX,
                                           flick.width,
                                           Math.max(0, flick.contentWidth - flick.width));
        if (scroll.running) {
            if (target === scroll.to) return;
            scroll.stop();
        } else if (target === Math.round(flick.contentX)) {
            return;
        }
        scroll.to = target;
        scroll.start();
    }

    onSelectedChanged: Qt.callLater(keepSelectedInView)
    onOptionsChanged: Qt.callLater(keepSelectedInView)
    onWidthChanged: Qt.callLater(keepSelectedInView)

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width

        onContentWidthChanged: Qt.callLater(choices.keepSelectedInView)

        NumberAnimation {
            id: scroll
            target: flick
            property: "contentX"
            // A spring without bounce settles about this fast.
            duration: 200
            easing.type: Easing.OutCubic
        }

        Row {
            id: row
            height: flick.height
            spacing: 2

            Repeater {
                id: buttons
                model: choices.options

                ConnectedButton {
                    required property var modelData
                    required property int index

                    text: choices.label(modelData)
                    selected: modelData === choices.selected
                    position: index === 0 ? "leading"
                                          : index === buttons.count - 1 ? "trailing" : "middle"
                    onClicked: choices.select(modelData)
                    onActiveFocusChanged: {
                        // A button reached by Tab scrolls into view like a selected one.
                        if (!activeFocus) return;
                        const target = ChoiceScroll.target(x, x + width, flick.contentX,
                                                           flick.width,
                                                           Math.max(0, flick.contentWidth - flick.width));
                        if (target !== Math.round(flick.contentX)) flick.contentX = target;
                    }
                    onWidthChanged: if (selected) Qt.callLater(choices.keepSelectedInView)
                    onXChanged: if (selected) Qt.callLater(choices.keepSelectedInView)
                }
            }
        }
    }
}
