import QtQuick

// Holds `drawn` from the first frame on that the window it is in has shown: work that can wait
// (a check over the network, what is hidden at start) starts then, after start-up.
Item {
    id: flag

    property bool drawn: false

    Connections {
        target: flag.drawn ? null : flag.Window.window
        function onFrameSwapped() {
            flag.drawn = true;
        }
    }
}
