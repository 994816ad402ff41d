// The maker's apps screen's rows, loads, actions and notices.

#include "presentation/apps/AppsViewModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "support/FakeAppActions.h"
#include "support/FakeHalvexAppsRepository.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Signal.h"

namespace cartavo::presentation {
namespace {

using domain::AppsLoaded;
using domain::AppsLoadFailed;
using domain::AppsProblem;
using domain::HalvexApp;

HalvexApp app(std::string id, bool listed = true) {
    return HalvexApp{.id = id, .title = id, .listed = listed};
}

HalvexApp withLinks(HalvexApp a, bool page, bool download, int32_t versionCode = 0) {
    if (page) a.pageUrl = "https://halvex.com/" + a.id;
    if (download) a.downloadUrl = "https://halvex.com/" + a.id + ".apk";
    a.versionCode = versionCode;
    return a;
}

std::vector<std::optional<AppAction>> actionsOf(const std::vector<AppRow>& rows) {
    std::vector<std::optional<AppAction>> out;
    for (const AppRow& row : rows) out.push_back(row.action);
    return out;
}

TEST(AppRowsTest, EachListedAppGetsTheActionTheDeviceAllows) {
    testing::FakeAppActions device;
    device.download = true;
    device.installed = {"other.installed"};
    const std::vector<HalvexApp> list{
        app("hidden", false),
        withLinks(app("com.halvex.cartavo"), true, true, 11),  // newer: Update
        withLinks(app("com.halvex.other"), true, true, 10),    // not this app: Install
        withLinks(app("other.installed"), true, true),         // Open even with a download
        withLinks(app("other.page"), true, false),             // View
        app("other.bare"),                                     // no button
    };
    const auto rows = appRows(list, device);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0].isThisApp);
    EXPECT_FALSE(rows[1].isThisApp);
    EXPECT_EQ(actionsOf(rows), (std::vector<std::optional<AppAction>>{
                                   AppAction::Update, AppAction::Install, AppAction::Open,
                                   AppAction::View, std::nullopt}));

    struct Case {
        const char* what;
        bool canDownload;
        int32_t ownCode;
        HalvexApp self;
        std::optional<AppAction> action;
    };
    const Case own[] = {
        {"same code", true, 11, withLinks(app("com.halvex.cartavo"), true, true, 11),
         AppAction::View},
        {"newer without a download", true, 10,
         withLinks(app("com.halvex.cartavo"), false, false, 11), std::nullopt},
        {"no downloads here", false, 10, withLinks(app("com.halvex.cartavo"), true, true, 99),
         AppAction::View},
        {"hidden own entry", true, 10, withLinks(app("com.halvex.cartavo", false), true, true, 99),
         std::nullopt},
    };
    for (const Case& c : own) {
        device.download = c.canDownload;
        device.versionCode = c.ownCode;
        const auto ownRows = appRows({c.self}, device);
        if (!c.self.listed) {
            EXPECT_TRUE(ownRows.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(ownRows.size(), 1u) << c.what;
        EXPECT_EQ(ownRows[0].action, c.action) << c.what;
    }
}

class AppsViewModelTest : public ::testing::Test {
protected:
    std::unique_ptr<AppsViewModel> make() {
        return std::make_unique<AppsViewModel>(apps, device, main);
    }
    void settle(AppsViewModel& vm) {
        main.runUntil([&] { return !vm.loading(); });
    }

    util::ManualMainDispatcher main;
    testing::FakeHalvexAppsRepository apps;
    testing::FakeAppActions device;
};

TEST_F(AppsViewModelTest, LoadsTheListAndKeepsShownRowsWhenARefreshFails) {
    apps.answer(AppsLoaded{{withLinks(app("a"), true, false)}});
    auto first = make();
    EXPECT_EQ(first->state().status, AppsStatus::Loading);
    settle(*first);
    EXPECT_EQ(first->state().status, AppsStatus::Ready);
    ASSERT_EQ(first->state().rows.size(), 1u);

    // A view model made later shows the list in memory at once; a failed refresh keeps it.
    apps.answer(AppsLoadFailed{AppsProblem::SERVER});
    auto second = make();
    EXPECT_EQ(second->state().status, AppsStatus::Ready);
    EXPECT_EQ(second->state().rows, first->state().rows);
    settle(*second);
    EXPECT_EQ(second->state().status, AppsStatus::Ready);
    EXPECT_EQ(second->state().problem, std::nullopt);
    EXPECT_EQ(second->state().rows.size(), 1u);
}

TEST_F(AppsViewModelTest, AnEmptyListInMemoryIsEmptyAtOnce) {
    apps.answer(AppsLoaded{});
    settle(*make());
    apps.answer(AppsLoaded{{app("a")}});
    auto vm = make();
    EXPECT_TRUE(vm->state().isEmpty());
    settle(*vm);
    EXPECT_FALSE(vm->state().isEmpty());
}

TEST_F(AppsViewModelTest, AFailedFirstLoadShowsTheProblemAndRetryLoadsAgainOnce) {
    apps.answer(AppsLoadFailed{AppsProblem::CONNECTION});
    auto vm = make();
    settle(*vm);
    EXPECT_EQ(vm->state().status, AppsStatus::Failed);
    EXPECT_EQ(vm->state().problem, AppsProblem::CONNECTION);
    EXPECT_TRUE(vm->state().rows.empty());

    // The retried load waits until the test lets it go: a second retry meanwhile does nothing.
    util::Signal release;
    apps.calls().before("load", [&] { release.wait(); });
    apps.answer(AppsLoaded{{app("a")}});
    vm->retry();
    EXPECT_EQ(vm->state().status, AppsStatus::Loading);
    EXPECT_EQ(vm->state().problem, std::nullopt);
    vm->retry();
    release.raise();
    settle(*vm);
    EXPECT_EQ(vm->state().status, AppsStatus::Ready);
    EXPECT_EQ(apps.calls().count("load"), 2u);
}

TEST_F(AppsViewModelTest, DownloadsWaitForConfirmationAndFailuresRaiseNotices) {
    device.download = true;
    device.installed = {"inst"};
    const HalvexApp install = withLinks(app("new"), false, true);
    const HalvexApp bare = app("bare");
    apps.answer(AppsLoaded{{install, withLinks(app("inst"), true, false), bare}});
    auto vm = make();
    settle(*vm);

    vm->act(0);  // Install
    ASSERT_TRUE(vm->state().confirming.has_value());
    EXPECT_EQ(vm->state().confirming->app, install);
    EXPECT_TRUE(device.links.empty());
    vm->dismiss();
    EXPECT_FALSE(vm->state().confirming.has_value());
    vm->confirmDownload();  // nothing confirming
    EXPECT_TRUE(device.links.empty());

    vm->act(0);
    device.browser = false;
    vm->confirmDownload();
    EXPECT_EQ(device.links, std::vector<std::string>{*install.downloadUrl});
    EXPECT_FALSE(vm->state().confirming.has_value());
    EXPECT_EQ(vm->state().notice, AppsNotice(AppsNoticeNoBrowser{}));

    device.launches = false;
    vm->act(1);  // Open fails: the newer notice replaces the shown one
    EXPECT_EQ(device.launched, std::vector<std::string>{"inst"});
    ASSERT_TRUE(vm->state().notice.has_value());
    EXPECT_EQ(std::get<AppsNoticeCannotOpen>(*vm->state().notice).app.id, "inst");
    vm->dismiss();
    EXPECT_FALSE(vm->state().notice.has_value());

    // Neither a page nor a download, and no action: nothing happens.
    const AppsUiState before = vm->state();
    vm->act(2);
    vm->showPage(2);
    vm->act(7);
    EXPECT_EQ(vm->state(), before);
    EXPECT_EQ(device.links.size(), 1u);
}

TEST_F(AppsViewModelTest, ShowPagePrefersThePageAndResumeFollowsTheDevice) {
    apps.answer(AppsLoaded{{withLinks(app("x"), true, true), withLinks(app("y"), false, true)}});
    auto vm = make();
    settle(*vm);
    vm->showPage(0);
    vm->showPage(1);
    EXPECT_EQ(device.links,
              (std::vector<std::string>{"https://halvex.com/x", "https://halvex.com/y.apk"}));

    const auto rows = vm->state().rows;
    vm->onResume();
    EXPECT_EQ(vm->state().rows, rows);
    device.installed = {"y"};
    vm->onResume();
    EXPECT_EQ(vm->state().rows[1].action, AppAction::Open);
}

}  // namespace
}  // namespace cartavo::presentation
