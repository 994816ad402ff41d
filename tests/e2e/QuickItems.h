#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <functional>

namespace cartavo::testing {

// What a user sees and taps in a Qt Quick window, for journeys that drive the app's own screens:
// the texts on screen, the buttons by their label, and a tap that first scrolls the item into
// view. GUI thread.

/// Every item under `root` (popups' items included when `root` is the window's content item),
/// depth first.
[[nodiscard]] QList<QQuickItem*> itemsUnder(QQuickItem* root);

/// The texts of the text items that are visible and not transparent.
[[nodiscard]] QStringList shownTexts(QQuickWindow& window);

/// The first visible item with a `clicked` signal for which `match` holds; null when none.
[[nodiscard]] QQuickItem* tappable(QQuickWindow& window,
                                   const std::function<bool(QQuickItem&)>& match);
/// The first visible tappable item whose `text` is `label`.
[[nodiscard]] QQuickItem* button(QQuickWindow& window, const QString& label);

/// Scrolls every flickable around `item` so that it shows (again while the page is still laying
/// out, for up to a second), then taps its centre.
void tap(QQuickWindow& window, QQuickItem& item);

/// Runs the event loop until `done` holds or `limitMs` pass; returns whether it held.
[[nodiscard]] bool waitFor(const std::function<bool()>& done, int limitMs = 10000);

}  // namespace cartavo::testing
