import QtQuick
import Cartavo

// The actions at the end of an app bar: the screen's own, then settings, the maker's apps and
// about. Those that do not fit beside the title go into the overflow menu, the last first.
// `maxWidth` is the bar's whole width; `title` the text title (none when the bar shows the
// wordmark) and `hasBackButton` whether a back button stands before it, which together say how
// much the title side takes.
Row {
    id: bar

    required property NavigatorModel navigator
    property var title: undefined
    property bool hasBackButton: false
    property list<AppBarAction> screenActions
    property real maxWidth: Infinity

    readonly property var actions: {
        const all = [];
        for (let i = 0; i < screenActions.length; ++i)
            all.push(screenActions[i]);
        return all.concat([settings, apps, about]);
    }
    readonly property real titleWidth: title === undefined
        ? Adaptive.wordmarkWidth(wordmark.sourceSize.width, wordmark.sourceSize.height)
        : titleMetrics.advanceWidth
    readonly property int shown: Adaptive.shownActions(maxWidth, titleWidth, hasBackButton,
                                                       actions.length)

    AppBarAction {
        id: settings
        label: Texts.common.settings
        icon: Drawables.ic_settings
        onTriggered: bar.navigator.goTo("Settings")
    }
    AppBarAction {
        id: apps
        label: Texts.common.apps
        icon: Drawables.ic_apps
        onTriggered: bar.navigator.goTo("Apps")
    }
    AppBarAction {
        id: about
        label: Texts.common.about
        icon: Drawables.ic_about
        onTriggered: bar.navigator.goTo("About")
    }

    TextMetrics {
        id: titleMetrics
        font: Theme.type.titleLarge.font
        text: bar.title === undefined ? "" : bar.title
    }
    Image {
        id: wordmark
        visible: false
        source: Drawables.app_wordmark
    }

    Repeater {
        model: bar.actions.slice(0, bar.shown)
        delegate: ActionIcon {
            required property AppBarAction modelData
            appBarAction: modelData
        }
    }
    OverflowMenu {
        visible: bar.shown < bar.actions.length
        actions: bar.actions.slice(bar.shown)
    }
}
