import QtQuick
import QtQuick.Controls

// The style's busy indicator in a file of its own, for screens shown at start to load when
// first needed: importing the controls there would load the style with them.
BusyIndicator {}
