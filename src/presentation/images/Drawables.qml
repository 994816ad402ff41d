pragma Singleton
import QtQuick

// The images shipped with the app, by name: `Image { source: Drawables.ic_close }`. One file
// serves every appearance, language and screen density; the icons are single-colour drawings for
// AppIcon, the badge and the wordmark keep their own colours.
QtObject {
    readonly property url app_badge: Qt.resolvedUrl("drawable/app_badge.svg")
    readonly property url app_wordmark: Qt.resolvedUrl("drawable/app_wordmark.svg")
    readonly property url ic_about: Qt.resolvedUrl("drawable/ic_about.svg")
    readonly property url ic_add: Qt.resolvedUrl("drawable/ic_add.svg")
    readonly property url ic_apps: Qt.resolvedUrl("drawable/ic_apps.svg")
    readonly property url ic_arrow_back: Qt.resolvedUrl("drawable/ic_arrow_back.svg")
    readonly property url ic_camera: Qt.resolvedUrl("drawable/ic_camera.svg")
    readonly property url ic_check: Qt.resolvedUrl("drawable/ic_check.svg")
    readonly property url ic_close: Qt.resolvedUrl("drawable/ic_close.svg")
    readonly property url ic_expand: Qt.resolvedUrl("drawable/ic_expand.svg")
    readonly property url ic_export: Qt.resolvedUrl("drawable/ic_export.svg")
    readonly property url ic_gamepad: Qt.resolvedUrl("drawable/ic_gamepad.svg")
    readonly property url ic_light_off: Qt.resolvedUrl("drawable/ic_light_off.svg")
    readonly property url ic_light_on: Qt.resolvedUrl("drawable/ic_light_on.svg")
    readonly property url ic_more: Qt.resolvedUrl("drawable/ic_more.svg")
    readonly property url ic_photo: Qt.resolvedUrl("drawable/ic_photo.svg")
    readonly property url ic_search: Qt.resolvedUrl("drawable/ic_search.svg")
    readonly property url ic_settings: Qt.resolvedUrl("drawable/ic_settings.svg")
}
