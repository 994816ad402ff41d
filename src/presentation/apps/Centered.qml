import QtQuick
import Cartavo

// Its children centred across, 16 apart, the group centred down, inset 24 on every side.
Item {
    default property alias content: column.data

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
    }
}
