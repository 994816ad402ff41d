import QtQuick
import QtQuick.Dialogs
import Cartavo

// Chooses a photo from the library for `viewModel` to identify: a file dialog, then the photo
// bounded in size and handed to the scanner as the camera's would be. Choosing one clears what
// the scanner showed; cancelling changes nothing. `open()` shows the dialog.
Item {
    id: chooser

    property ScannerViewModel viewModel

    function open() {
        dialog.open();
    }

    PhotoPicker {
        id: picker
        onLoading: chooser.viewModel.onPhotoLoading()
        onPicked: bytes => chooser.viewModel.onImageCaptured(bytes)
        onUnreadable: chooser.viewModel.onPhotoUnreadable()
    }
    FileDialog {
        id: dialog
        title: Texts.scan.choosePhoto
        fileMode: FileDialog.OpenFile
        nameFilters: ["Images (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"]
        onAccepted: {
            chooser.viewModel.reset();
            picker.load(selectedFile);
        }
    }
}
