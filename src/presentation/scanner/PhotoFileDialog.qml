import QtQuick
import QtQuick.Dialogs
import Cartavo

// The file dialog of the library photo chooser: one image file.
FileDialog {
    title: Texts.scan.choosePhoto
    fileMode: FileDialog.OpenFile
    nameFilters: ["Images (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"]
}
