#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <memory>
#include <thread>

#include "i18n/Strings.h"
#include "presentation/i18n/Texts.h"

namespace cartavo::presentation {
namespace {

using domain::AppLanguage;

TEST(TextsTest, FollowTheActiveLanguage) {
    i18n::Strings& strings = i18n::Strings::instance();
    strings.useLanguage(AppLanguage::ENGLISH);
    Texts texts;
    EXPECT_EQ(texts.screens()->value("welcomeTitle").toString(),
              QStringLiteral("Welcome to Cartavo"));
    EXPECT_EQ(texts.language(), QStringLiteral("en"));

    // On the GUI thread the texts change before anything else runs.
    strings.useLanguage(AppLanguage::GERMAN);
    EXPECT_EQ(texts.screens()->value("welcomeTitle").toString(),
              QStringLiteral("Willkommen bei Cartavo"));
    EXPECT_EQ(texts.common()->value("retry").toString().toStdString(),
              std::string(i18n::germanStrings().common().retry()));

    // From another thread they follow through the event loop.
    QSignalSpy changed(&texts, &Texts::languageChanged);
    std::thread([&] { strings.useLanguage(AppLanguage::FRENCH); }).join();
    EXPECT_EQ(texts.language(), QStringLiteral("de"));
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_EQ(texts.language(), QStringLiteral("fr"));
    EXPECT_EQ(texts.screens()->value("welcomeTitle").toString().toStdString(),
              std::string(i18n::frenchStrings().screens().welcomeTitle()));
}

// What the screens bind to follows the language too, every area's texts at once.
TEST(TextsTest, QmlBindingsFollowTheActiveLanguage) {
    i18n::Strings& strings = i18n::Strings::instance();
    strings.useLanguage(AppLanguage::ENGLISH);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\nimport Cartavo\nQtObject {\n"
        "    property string title: Texts.screens.welcomeTitle\n"
        "    property string retry: Texts.common.retry\n}",
        QUrl(QStringLiteral("qrc:/texts-test.qml")));
    const std::unique_ptr<QObject> probe(component.create());
    ASSERT_NE(probe, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(probe->property("title").toString(), QStringLiteral("Welcome to Cartavo"));

    strings.useLanguage(AppLanguage::GERMAN);
    EXPECT_EQ(probe->property("title").toString(), QStringLiteral("Willkommen bei Cartavo"));
    EXPECT_EQ(probe->property("retry").toString().toStdString(),
              std::string(i18n::germanStrings().common().retry()));
    strings.useLanguage(AppLanguage::ENGLISH);
}

}  // namespace
}  // namespace cartavo::presentation
