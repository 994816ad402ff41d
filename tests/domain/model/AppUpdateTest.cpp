#include "domain/model/AppUpdate.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace cartavo::domain {
namespace {

constexpr const char* OWN = "com.halvex.cartavo";

// iOS latest 12, minimum 10; Android fields far apart so that a mix-up shows.
HalvexApp entry() {
    return HalvexApp{.id = OWN,
                     .title = "Cartavo",
                     .version = "1.2",
                     .versionCode = 50,
                     .pageUrl = "https://example.com/cartavo",
                     .downloadUrl = "https://example.com/cartavo.apk",
                     .minVersionCode = 40,
                     .iosVersionCode = 12,
                     .iosMinVersionCode = 10,
                     .ipaUrl = "https://example.com/cartavo.ipa"};
}

TEST(AppUpdateTest, IosOffers) {
    const std::vector<HalvexApp> apps = {entry()};
    EXPECT_EQ(findUpdate(apps, OWN, 11, AppRelease::IOS),
              (AppUpdate{12, "1.2", "https://example.com/cartavo.ipa", false}));
    EXPECT_EQ(findUpdate(apps, OWN, 9, AppRelease::IOS)->required, true);
    EXPECT_EQ(findUpdate(apps, OWN, 12, AppRelease::IOS), std::nullopt);
    EXPECT_EQ(findUpdate(apps, OWN, 13, AppRelease::IOS), std::nullopt);

    HalvexApp forced = entry();
    forced.forceUpdate = true;
    EXPECT_EQ(findUpdate({forced}, OWN, 11, AppRelease::IOS)->required, true);
}

TEST(AppUpdateTest, LinkFallsBackToThePage) {
    HalvexApp app = entry();
    app.ipaUrl.reset();
    EXPECT_EQ(findUpdate({app}, OWN, 11, AppRelease::IOS)->url, "https://example.com/cartavo");
    app.pageUrl.reset();
    EXPECT_EQ(findUpdate({app}, OWN, 11, AppRelease::IOS), std::nullopt);
}

TEST(AppUpdateTest, AndroidReadsOnlyItsOwnFields) {
    const std::vector<HalvexApp> apps = {entry()};
    // Android at 45: newer 50 exists, 45 is not below the minimum 40; the iOS numbers play no
    // part.
    EXPECT_EQ(findUpdate(apps, OWN, 45, AppRelease::ANDROID),
              (AppUpdate{50, "1.2", "https://example.com/cartavo.apk", false}));
    EXPECT_EQ(findUpdate(apps, OWN, 39, AppRelease::ANDROID)->required, true);
    EXPECT_EQ(findUpdate(apps, OWN, 11, AppRelease::ANDROID)->url,
              "https://example.com/cartavo.apk");
    EXPECT_EQ(findUpdate(apps, OWN, 50, AppRelease::ANDROID), std::nullopt);
}

TEST(AppUpdateTest, EntryMatching) {
    HalvexApp prefix = entry();
    prefix.id = "com.halvex";
    prefix.iosVersionCode = 99;
    HalvexApp exact = entry();
    // The exact entry wins over an earlier one that only matches as a prefix.
    EXPECT_EQ(findUpdate({prefix, exact}, OWN, 11, AppRelease::IOS)->versionCode, 12);
    // Without the exact entry the prefix one serves.
    EXPECT_EQ(findUpdate({prefix}, OWN, 11, AppRelease::IOS)->versionCode, 99);
    EXPECT_EQ(findUpdate({}, OWN, 11, AppRelease::IOS), std::nullopt);

    EXPECT_TRUE(prefix.isApp("com.halvex"));
    EXPECT_TRUE(prefix.isApp("com.halvex.cartavo"));
    EXPECT_FALSE(prefix.isApp("com.halvexapps"));
    EXPECT_FALSE(prefix.isApp("com.halve"));
}

}  // namespace
}  // namespace cartavo::domain
