import QtQuick
import Cartavo

// How the scaffold presents the tabs: their labels in the active language, their icons, and the
// size all labels take when the widest does not fit its space.
QtObject {
    function label(tab) {
        switch (tab) {
        case "Scan":
            return Texts.components.scanTab;
        case "LookUp":
            return Texts.components.lookUpTab;
        case "Own":
            return Texts.components.ownTab;
        }
        return "";
    }
    function icon(tab) {
        switch (tab) {
        case "Scan":
            return Drawables.ic_camera;
        case "LookUp":
            return Drawables.ic_search;
        case "Own":
            return Drawables.ic_gamepad;
        }
        return "";
    }
    // Undefined when every label fits `available` less the margin (Adaptive.tabLabelSize).
    function labelSize(tabs, available) {
        let widest = 0;
        for (let i = 0; i < tabs.length; ++i)
            widest = Math.max(widest, metrics.advanceWidth(label(tabs[i])));
        return Adaptive.tabLabelSize(widest, available, Theme.type.labelMedium.font.pixelSize);
    }

    readonly property FontMetrics metrics: FontMetrics {
        font: Theme.type.labelMedium.font
    }
}
