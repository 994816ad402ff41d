import QtQuick

// A loader that makes its item the first time `needed` holds and keeps it from then on: a
// dialog, menu or overlay that start-up does not show costs nothing until it is first used,
// and once made it keeps its state and its closing transition.
Loader {
    property bool needed: false

    active: false
    onNeededChanged: {
        if (needed)
            active = true;
    }
    Component.onCompleted: {
        if (needed)
            active = true;
    }
}
