#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace cartavo::presentation {
namespace {

// Every image shipped with the app, by the names the screens use.
constexpr const char* NAMES[] = {
    "app_badge",    "app_wordmark", "ic_about", "ic_add",    "ic_apps",   "ic_arrow_back",
    "ic_camera",    "ic_check",     "ic_close", "ic_expand", "ic_export", "ic_gamepad",
    "ic_light_off", "ic_light_on",  "ic_more",  "ic_photo",  "ic_search", "ic_settings"};

TEST(DrawablesTest, EveryNameLeadsToAFileThatDrawsSomething) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Cartavo\nQtObject { property var images: Drawables }",
                      QUrl(QStringLiteral("qrc:/drawables-test.qml")));
    std::unique_ptr<QObject> probe(component.create());
    ASSERT_NE(probe, nullptr) << component.errorString().toStdString();
    QObject* drawables = probe->property("images").value<QObject*>();
    ASSERT_NE(drawables, nullptr);

    for (const char* name : NAMES) {
        SCOPED_TRACE(name);
        const QUrl url = drawables->property(name).toUrl();
        ASSERT_TRUE(url.isValid());
        EXPECT_TRUE(url.path().endsWith(QStringLiteral("/drawable/") + name + ".svg"));
        const QImage image(QStringLiteral(":") + url.path());
        ASSERT_FALSE(image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
        }
        // A drawing, neither empty nor a filled square.
        EXPECT_GT(inked, image.width() * image.height() / 20);
        if (std::string_view(name) != "app_badge") {
            EXPECT_LT(inked, image.width() * image.height() * 9 / 10);
        }
    }
}

}  // namespace
}  // namespace cartavo::presentation
