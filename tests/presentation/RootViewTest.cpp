#include "presentation/RootView.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

namespace cartavo::presentation {
namespace {

// The files compiled ahead of App are the ones App and the navigation host load: a name that no
// longer leads to a file would only make start-up slower, so it is checked here.
TEST(RootViewTest, TheFilesCompiledAheadAreTheAppsFiles) {
    QQmlEngine engine;
    RootView::prepareEngine(engine);
    QList<QUrl> urls{RootView::APP_URL, RootView::FIRST_RUN_URL, RootView::MAIN_CONTENT_URL};
    for (const Tab tab : TAB_ENTRIES) urls.push_back(RootView::tabScreenUrl(tab));
    for (const QUrl& url : urls) {
        SCOPED_TRACE(url.toString().toStdString());
        QQmlComponent component(&engine, url);
        EXPECT_EQ(component.status(), QQmlComponent::Ready)
            << component.errorString().toStdString();
    }
}

// A preload still under way when a window loads the same file is waited for, not repeated.
TEST(RootViewTest, AFileLoadedWhileItIsCompiledAheadIsReady) {
    QQmlEngine engine;
    RootView::preload(engine, {RootView::MAIN_CONTENT_URL});
    QQmlComponent component(&engine, RootView::MAIN_CONTENT_URL);
    EXPECT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
}

}  // namespace
}  // namespace cartavo::presentation
