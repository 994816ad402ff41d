// The update prompts' check, Update and Not now.

#include "presentation/update/AppUpdateViewModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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
using domain::AppUpdate;
using domain::HalvexApp;

constexpr const char* IPA = "https://halvex.com/cartavo";

HalvexApp ownEntry(int32_t latest, int32_t minimum, bool force = false) {
    return HalvexApp{.id = "com.halvex.cartavo",
                     .title = "Cartavo",
                     .version = "2.0",
                     .forceUpdate = force,
                     .iosVersionCode = latest,
                     .iosMinVersionCode = minimum,
                     .ipaUrl = IPA};
}

class AppUpdateViewModelTest : public ::testing::Test {
protected:
    // A view model whose one check has ended, over a list that answers `answer`.
    std::unique_ptr<AppUpdateViewModel> checked(testing::FakeHalvexAppsRepository& apps,
                                                domain::AppsLoad answer) {
        apps.answer(std::move(answer));
        util::Signal asked;
        apps.calls().before("load", [&] { asked.raise(); });
        auto vm = std::make_unique<AppUpdateViewModel>(apps, device, main);
        vm->check();
        vm->check();  // one check however often it is asked for
        asked.wait();
        apps.calls().clearHooks();
        return vm;
    }

    util::ManualMainDispatcher main;
    testing::FakeAppActions device;  // version code 10, updated by the iOS fields
};

TEST_F(AppUpdateViewModelTest, TheCheckOffersAnOptionalARequiredOrNoUpdate) {
    struct Case {
        const char* what;
        domain::AppsLoad list;
        std::optional<AppUpdate> offer;
    };
    const Case cases[] = {
        {"newer", AppsLoaded{{ownEntry(11, 5)}},
         AppUpdate{.versionCode = 11, .version = "2.0", .url = IPA, .required = false}},
        {"below the minimum", AppsLoaded{{ownEntry(12, 11)}},
         AppUpdate{.versionCode = 12, .version = "2.0", .url = IPA, .required = true}},
        {"forced", AppsLoaded{{ownEntry(11, 0, true)}},
         AppUpdate{.versionCode = 11, .version = "2.0", .url = IPA, .required = true}},
        {"same version", AppsLoaded{{ownEntry(10, 10)}}, std::nullopt},
        {"no own entry",
         AppsLoaded{{HalvexApp{.id = "other", .iosVersionCode = 99, .ipaUrl = IPA}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        testing::FakeHalvexAppsRepository apps;
        auto vm = checked(apps, c.list);
        // The check delivers once, also when it offers nothing.
        while (main.drain() == 0) std::this_thread::yield();
        EXPECT_EQ(vm->state(), (AppUpdateUiState{c.offer, false})) << c.what;
        EXPECT_EQ(vm->offer().isValid(), c.offer.has_value()) << c.what;
    }
}

TEST_F(AppUpdateViewModelTest, AFailedCheckShowsNothingAndIsNotRepeated) {
    testing::FakeHalvexAppsRepository apps;
    auto vm = checked(apps, AppsLoadFailed{AppsProblem::CONNECTION});
    EXPECT_EQ(vm->state(), AppUpdateUiState{});
    vm->update();
    vm->later();
    EXPECT_EQ(vm->state(), AppUpdateUiState{});
    EXPECT_TRUE(device.links.empty());
    EXPECT_EQ(apps.calls().count("load"), 1u);
}

// The window asks for the check after its first frame: being made asks nothing.
TEST_F(AppUpdateViewModelTest, NoCheckBeforeItIsAskedFor) {
    testing::FakeHalvexAppsRepository apps;  // any load would be refused as unexpected
    AppUpdateViewModel vm(apps, device, main);
    main.drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(apps.calls().count("load"), 0u);
    EXPECT_EQ(vm.state(), AppUpdateUiState{});
}

TEST_F(AppUpdateViewModelTest, NoCheckWhenTheDeviceTakesNoOffers) {
    device.release = std::nullopt;
    testing::FakeHalvexAppsRepository apps;  // any load would be refused as unexpected
    AppUpdateViewModel vm(apps, device, main);
    vm.check();
    main.drain();
    EXPECT_EQ(apps.calls().count("load"), 0u);
    EXPECT_EQ(vm.state(), AppUpdateUiState{});
}

TEST_F(AppUpdateViewModelTest, UpdateHandsTheLinkOverAndKeepsTheOffer) {
    testing::FakeHalvexAppsRepository apps;
    auto vm = checked(apps, AppsLoaded{{ownEntry(11, 5)}});
    main.runUntil([&] { return vm->state().offer.has_value(); });
    const auto offer = vm->state().offer;

    device.browser = false;
    vm->update();
    EXPECT_EQ(vm->state(), (AppUpdateUiState{offer, true}));
    device.browser = true;
    vm->update();
    EXPECT_EQ(vm->state(), (AppUpdateUiState{offer, false}));
    EXPECT_EQ(device.links, (std::vector<std::string>{IPA, IPA}));

    device.browser = false;
    vm->update();
    vm->later();  // optional: the banner and its notice line go
    EXPECT_EQ(vm->state(), AppUpdateUiState{});
    vm->update();  // no offer: nothing is handed over
    EXPECT_EQ(device.links.size(), 3u);
}

TEST_F(AppUpdateViewModelTest, ARequiredOfferCannotBePutOff) {
    testing::FakeHalvexAppsRepository apps;
    auto vm = checked(apps, AppsLoaded{{ownEntry(12, 11)}});
    main.runUntil([&] { return vm->state().offer.has_value(); });
    vm->later();
    ASSERT_TRUE(vm->state().offer.has_value());
    EXPECT_TRUE(vm->state().offer->required);
}

}  // namespace
}  // namespace cartavo::presentation
