import QtQuick
import QtTest
import Cartavo

// The file opener offers one ZIP file at a time and reports null once when the dialog is
// cancelled; the sharer shows no dialog for a file it cannot put on disk, and says so. (What a pick makes, a PickedFile that copies first, is tested in C++: Qt's own
// dialog here takes its choice only from the user.)
Item {
    id: root
    width: 640
    height: 480

    property var picks: []

    ZipFileOpener {
        id: opener
        onPicked: (file) => root.picks.push(file)
    }

    FileSharer {
        id: sharer
        property sharedFile nothing
    }
    SignalSpy {
        id: sharerFailed
        target: sharer
        signalName: "failed"
    }

    function dialogOf(item) {
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i].hasOwnProperty("fileMode")) return item.data[i];
        }
        return null;
    }

    TestCase {
        name: "Files"
        when: windowShown

        function test_openerOffersZipFilesAndReportsACancel() {
            const dialog = dialogOf(opener);
            verify(dialog !== null);
            compare(dialog.nameFilters, ["ZIP (*.zip)"]);
            compare(dialog.fileMode, 0);  // FileDialog.OpenFile: one file

            opener.open();
            tryCompare(dialog, "visible", true);
            dialog.reject();
            tryCompare(root.picks, "length", 1);
            compare(root.picks[0], null);
        }

        function test_aFileThatCannotBePutOnDiskShowsNoDialog() {
            // A SharedFile without content: there is nothing to save.
            sharer.share(sharer.nothing);
            wait(0);
            verify(!dialogOf(sharer).visible);
            compare(sharerFailed.count, 1);
            compare(sharerFailed.signalArguments[0][0], "Couldn't save the file.");
        }
    }
}
