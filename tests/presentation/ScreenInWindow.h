#pragma once

// A screen of the module Cartavo made from its QML type name with initial properties, placed
// in a shown window of the given size; for tests of screens over their view models.

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace cartavo::presentation {

/// The screen `type` in `window`, or null (with a test failure naming the QML errors).
inline std::unique_ptr<QQuickItem> showScreen(QQmlEngine& engine, QQuickWindow& window,
                                              const QByteArray& type, const QVariantMap& initial,
                                              QSize size = {390, 844}) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Cartavo\n" + type + " {}", QUrl());
    std::unique_ptr<QQuickItem> root;
    if (component.isReady()) {
        root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial)));
    }
    if (!root) ADD_FAILURE() << component.errorString().toStdString();
    window.resize(size);
    if (root) {
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(size));
    }
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return root;
}

}  // namespace cartavo::presentation
