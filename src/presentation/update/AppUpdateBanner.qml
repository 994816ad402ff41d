import QtQuick
import Cartavo

// The optional update's band for a window's App. Loaded from its file only while an optional
// update is offered, so that a start without one has none of its types.
UpdateBanner {
    // The window's App, whose update prompts this shows.
    required property App app

    objectName: "updateBanner"
    text: app.updates.bannerText(Texts.language)
    noBrowser: app.updateNoBrowser
    onUpdate: app.updates.update()
    onLater: app.updates.later()
}
