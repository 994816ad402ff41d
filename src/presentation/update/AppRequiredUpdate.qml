import QtQuick
import Cartavo

// The required update's dialog for a window's App. Loaded from its file only while a required
// update is offered, so that a start without one has none of its types.
RequiredUpdateDialog {
    // The window's App, whose update prompts this shows.
    required property App app

    objectName: "requiredUpdate"
    noBrowser: app.updateNoBrowser
    onUpdate: app.updates.update()
}
