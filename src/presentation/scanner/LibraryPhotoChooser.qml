import QtQuick
import Cartavo

// Chooses a photo from the library for `viewModel` to identify: a file dialog, then the photo
// bounded in size and handed to the scanner as the camera's would be. Choosing one clears what
// the scanner showed; cancelling changes nothing. `open()` shows the dialog, which is loaded
// from its file the first time, so that a screen offering photos does not load the dialogs.
Item {
    id: chooser

    property ScannerViewModel viewModel

    function open() {
        dialog.needed = true;
        dialog.item.open();
    }

    PhotoPicker {
        id: picker
        onLoading: chooser.viewModel.onPhotoLoading()
        onPicked: bytes => chooser.viewModel.onImageCaptured(bytes)
        onUnreadable: chooser.viewModel.onPhotoUnreadable()
        onNotDecodable: chooser.viewModel.onPhotoNotDecodable()
        onTooLarge: megabytes => chooser.viewModel.onPhotoTooLarge(megabytes)
    }
    FirstUseLoader {
        id: dialog
        source: "PhotoFileDialog.qml"
    }
    Connections {
        target: dialog.item
        function onAccepted() {
            chooser.viewModel.reset();
            picker.load(dialog.item.selectedFile);
        }
    }
}
