#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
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

}  // namespace
}  // namespace cartavo::presentation
