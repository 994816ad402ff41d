import QtQuick
import Cartavo

// The live camera picture with what stands over it: the progress while a photo is taken or
// identified, the "no game identified" panel, or the light switch and the capture controls
// (at the side in a compact landscape window, at the bottom otherwise).
Rectangle {
    id: surface

    required property ScannerViewModel viewModel
    property bool compactLandscape: false
    property scanCard lastScan
    property bool shown: true
    readonly property alias viewfinder: finder

    signal choosePhoto()
    signal searchInstead()
    signal typeIn()
    signal openRecentScans()

    color: "black"

    Viewfinder {
        id: finder
        active: surface.shown
        onPhotoTaken: bytes => surface.viewModel.onImageCaptured(bytes)
    }
    Image {
        id: picture

        // A live camera's newest frame is asked for 15 times a second, between the viewfinder's
        // own refreshes; a folder camera's picture changes only with its address.
        readonly property bool live: finder.previewAddress.startsWith("image:")
        property int frame: 0

        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: live ? finder.previewAddress + "?frame=" + frame : finder.previewAddress
        // Frames made in memory load at once, so the old one stays until the new one is there;
        // files load aside.
        asynchronous: !live
        cache: false
        Accessible.ignored: true

        Timer {
            interval: 66
            repeat: true
            running: picture.live && surface.shown
            onTriggered: picture.frame = (picture.frame + 1) % 1000
        }
    }

    ProgressOverlay {
        visible: surface.viewModel.statusText.length > 0
        text: surface.viewModel.statusText
    }
    StatusOverlay {
        visible: surface.viewModel.statusText.length === 0 && surface.viewModel.state === "NotFound"
        title: Texts.scan.noGameIdentified
        body: Texts.scan.noGameIdentifiedBody
        busy: surface.viewModel.busy
        onTryAgain: surface.viewModel.reset()
        onFromPhotos: surface.choosePhoto()
        onTypeItIn: surface.typeIn()
    }
    Item {
        id: controls
        anchors.fill: parent
        visible: surface.viewModel.state === "Idle" || surface.viewModel.state === "Error"

        LightSwitch {
            objectName: "lightSwitch"
            visible: finder.hasLight
            x: 12
            y: 12
            on: finder.lightOn
            onChange: wanted => finder.setLight(wanted)
        }
        Loader {
            anchors.fill: parent
            sourceComponent: surface.compactLandscape ? side : bottom
        }
        Component {
            id: bottom
            Item {
                CaptureButtonOverlay {
                    lastScan: surface.lastScan
                    onCapture: surface.capture()
                    onChoosePhoto: surface.choosePhoto()
                    onSearchInstead: surface.searchInstead()
                    onOpenRecentScans: surface.openRecentScans()
                }
            }
        }
        Component {
            id: side
            SideCaptureOverlay {
                lastScan: surface.lastScan
                lotRunning: surface.viewModel.lot.running
                onCapture: surface.capture()
                onChoosePhoto: surface.choosePhoto()
                onSearchInstead: surface.searchInstead()
                onOpenRecentScans: surface.openRecentScans()
                onStartLot: surface.viewModel.startLot()
            }
        }
    }

    function capture() {
        viewModel.markCapturing();
        finder.capture();
    }
}
