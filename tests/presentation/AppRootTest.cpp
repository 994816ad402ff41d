#include "presentation/AppRoot.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

#include "i18n/Strings.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeSettingsRepository.h"
#include "util/concurrent/Cancelled.h"
#include "util/concurrent/Delay.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/StateValue.h"
#include "util/concurrent/SystemTime.h"

namespace cartavo::presentation {
namespace {

using namespace std::chrono_literals;
using domain::ApiKeysProblem;
using domain::Unavailable;

// The root over fakes. Its pricing duty only counts its runs and waits to be cancelled.
class AppRootTest : public ::testing::Test {
protected:
    AppRootTest() { i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH); }
    ~AppRootTest() override { i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH); }

    std::unique_ptr<AppRoot> makeRoot() {
        return std::make_unique<AppRoot>(AppRoot::Parts{.settings = settings,
                                                        .keys = keys,
                                                        .appearance = appearance,
                                                        .main = main,
                                                        .navigator = [this]() -> Navigator& {
                                                            ++navigatorRequests;
                                                            return navigator;
                                                        },
                                                        .keepPricing =
                                                            [this] {
                                                                price();
                                                            }});
    }

    void price() {
        const int now = ++running;
        int seen = mostAtOnce.load();
        while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
        }
        started.update([](int n) { return n + 1; });
        try {
            util::delay(util::SystemTime::instance(), 1h);
        } catch (const util::Cancelled&) {
            --running;
            ended.update([](int n) { return n + 1; });
            throw;
        }
    }

    // Until the duty has started `runs` times and ended `ends` times.
    [[nodiscard]] bool pricing(int runs, int ends) const {
        return started.waitFor([&](int n) { return n == runs; }, util::SystemTime::instance(), 10s)
                   .has_value()
               && ended.waitFor([&](int n) { return n == ends; }, util::SystemTime::instance(), 10s)
                      .has_value();
    }

    testing::FakeSettingsRepository settings;
    testing::FakeApiKeyRepository keys{domain::Loading{}};
    SystemAppearance appearance{false};
    util::ManualMainDispatcher main;
    Navigator navigator{true};
    int navigatorRequests = 0;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    util::StateValue<int> started{0};
    util::StateValue<int> ended{0};
};

// Foreground runs the duty and background cancels it; becoming active retries the keys.
TEST_F(AppRootTest, PricesInTheForegroundAndRetriesTheKeysOnEachResume) {
    auto root = makeRoot();
    root->setApplicationState(Qt::ApplicationInactive);
    ASSERT_TRUE(pricing(1, 0));
    EXPECT_EQ(keys.calls().count("retryNow"), 0u) << "visible is not yet active";

    root->setApplicationState(Qt::ApplicationActive);
    root->setApplicationState(Qt::ApplicationInactive);
    root->setApplicationState(Qt::ApplicationActive);
    EXPECT_EQ(keys.calls().count("retryNow"), 2u);
    EXPECT_TRUE(pricing(1, 0)) << "still in the foreground: the same run";

    root->setApplicationState(Qt::ApplicationHidden);
    ASSERT_TRUE(pricing(1, 1));
    root->setApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(pricing(2, 1));
    EXPECT_EQ(keys.calls().count("retryNow"), 3u);
    // Back and forth at once: the new run waits for the old one to end.
    root->setApplicationState(Qt::ApplicationSuspended);
    root->setApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(pricing(3, 2));

    root.reset();
    EXPECT_EQ(ended.value(), 3) << "ending the root ends the run";
    EXPECT_EQ(mostAtOnce.load(), 1);
}

TEST_F(AppRootTest, WithoutThePricingDutyTheLifecycleOnlyRetries) {
    AppRoot root(AppRoot::Parts{.settings = settings,
                                .keys = keys,
                                .appearance = appearance,
                                .main = main,
                                .navigator = [this]() -> Navigator& { return navigator; },
                                .keepPricing = {}});
    root.setApplicationState(Qt::ApplicationActive);
    root.setApplicationState(Qt::ApplicationHidden);
    root.setApplicationState(Qt::ApplicationActive);
    EXPECT_EQ(keys.calls().count("retryNow"), 2u);
    EXPECT_EQ(started.value(), 0);
}

// The saved values apply from the start, and each change applies when it arrives.
TEST_F(AppRootTest, FollowsTheSavedAppearanceLanguageAndMarket) {
    settings.put({.market = "UK", .themeMode = "DARK"});
    auto root = makeRoot();
    EXPECT_EQ(appearance.themeMode(), domain::ThemeMode::DARK);
    EXPECT_TRUE(appearance.dark());
    EXPECT_EQ(root->market(), QStringLiteral("UK"));
    QSignalSpy marketChanges(root.get(), &AppRoot::marketChanged);

    settings.setThemeMode(domain::ThemeMode::SYSTEM);
    settings.setAppLanguage(domain::AppLanguage::ITALIAN);
    settings.setMarket(domain::Market::SPAIN);
    main.runUntil([&] {
        return appearance.themeMode() == domain::ThemeMode::SYSTEM
               && i18n::Strings::instance().current().language() == domain::AppLanguage::ITALIAN
               && root->market() == QStringLiteral("SPAIN");
    });
    EXPECT_FALSE(appearance.dark()) << "the system is light";
    EXPECT_EQ(marketChanges.count(), 1);
}

TEST_F(AppRootTest, TheKeyNoticeFollowsTheStatusAndTheLanguage) {
    const i18n::ScreenStrings& english = i18n::Strings::instance().current().screens();
    auto root = makeRoot();
    EXPECT_TRUE(root->keysMessage().isEmpty()) << "nothing to say while loading";

    keys.setStatus(Unavailable{ApiKeysProblem::OFFLINE, true});
    main.runUntil([&] { return !root->keysMessage().isEmpty(); });
    EXPECT_EQ(root->keysMessage().toStdString(), english.keysUnavailable(english.keysOffline()));
    EXPECT_TRUE(root->keysRetrying());

    keys.setStatus(Unavailable{ApiKeysProblem::NOT_SET_UP, false});
    main.runUntil([&] { return !root->keysRetrying(); });
    EXPECT_EQ(root->keysMessage().toStdString(), english.keysNotSetUp());

    i18n::Strings::instance().useLanguage(domain::AppLanguage::SPANISH);
    EXPECT_EQ(root->keysMessage().toStdString(),
              i18n::Strings::instance().current().screens().keysNotSetUp());
    EXPECT_NE(root->keysMessage().toStdString(), english.keysNotSetUp());

    keys.setStatus(domain::Ready{domain::ApiKeySource::BUILT_IN});
    main.runUntil([&] { return root->keysMessage().isEmpty(); });
    root->retryKeys();
    EXPECT_EQ(keys.calls().count("retryNow"), 1u);
}

TEST_F(AppRootTest, TheNavigatorIsAskedForOnItsFirstRead) {
    auto root = makeRoot();
    EXPECT_EQ(navigatorRequests, 0);
    NavigatorModel* model = root->navigator();
    EXPECT_EQ(root->navigator(), model);
    EXPECT_EQ(&model->navigator(), &navigator);
    EXPECT_EQ(navigatorRequests, 1);
}

}  // namespace
}  // namespace cartavo::presentation
