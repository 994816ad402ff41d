#include "presentation/components/CoverAddress.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "support/FakeGameCatalogRepository.h"
#include "util/concurrent/ManualMainDispatcher.h"
#include "util/concurrent/Signal.h"
#include "util/concurrent/VirtualTime.h"

namespace cartavo::presentation {
namespace {

constexpr const char* COVER_BASE = "https://images.igdb.com/igdb/image/upload/t_cover_small/";

// A catalog that knows the covers of a few titles, and no cover for any other game.
struct Catalog {
    Catalog() {
        fake.answerFindBestMatch([this](const domain::RecognizedGame& game) {
            std::optional<domain::CatalogGame> found;
            if (const auto it = covers.find(game.title); it != covers.end()) {
                found.emplace();
                found->title = game.title;
                found->igdbCoverImageId = it->second;
            }
            return found;
        });
    }

    std::map<std::string, std::string> covers{{"Super Metroid", "co1abc"},
                                              {"Chrono Trigger", "co2xyz"}};
    testing::FakeGameCatalogRepository fake;
    domain::FindCoverImageUseCase covers_{fake};
};

// Waits until the look-up's answer has been posted, then delivers it.
void settle(util::VirtualTime& time, util::ManualMainDispatcher& main) {
    time.runUntilIdle();
    main.drain();
}

TEST(CoverAddressTest, LooksUpTheCoverOfAGameWithoutPhoto) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    Catalog catalog;
    CoverAddress cover(&catalog.covers_, main);
    cover.setTitle(QStringLiteral("Super Metroid"));
    cover.setPlatform(QStringLiteral("Super Nintendo Entertainment System"));
    settle(time, main);
    EXPECT_EQ(cover.address(), QString::fromLatin1(COVER_BASE) + "co1abc.jpg");
    EXPECT_TRUE(cover.source().toString().startsWith("image://loader/"));
}

TEST(CoverAddressTest, ACoverFoundEarlierShowsAtOnce) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    Catalog catalog;
    domain::RecognizedGame game{.title = "Chrono Trigger", .platform = "SNES"};
    ASSERT_TRUE(catalog.covers_.invoke(game).has_value());

    CoverAddress cover(&catalog.covers_, main);
    cover.setTitle(QStringLiteral("Chrono Trigger"));
    cover.setPlatform(QStringLiteral("SNES"));
    // Before any look-up has answered.
    EXPECT_EQ(cover.address(), QString::fromLatin1(COVER_BASE) + "co2xyz.jpg");
    settle(time, main);
}

TEST(CoverAddressTest, APhotoNeverTriggersALookUp) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    Catalog catalog;
    CoverAddress cover(&catalog.covers_, main);
    cover.setActive(false);
    cover.setTitle(QStringLiteral("Super Metroid"));
    cover.setPlatform(QStringLiteral("SNES"));
    settle(time, main);
    EXPECT_EQ(catalog.fake.calls().count("findBestMatch"), 0u);
    EXPECT_TRUE(cover.address().isEmpty());
    EXPECT_TRUE(cover.source().isEmpty());
}

TEST(CoverAddressTest, ANewTitleKeepsTheOldCoverUntilItsAnswer) {
    util::VirtualTime time;
    util::ManualMainDispatcher main;
    Catalog catalog;
    CoverAddress cover(&catalog.covers_, main);
    cover.setTitle(QStringLiteral("Super Metroid"));
    settle(time, main);
    ASSERT_FALSE(cover.address().isEmpty());

    util::Signal release;
    catalog.fake.calls().before("findBestMatch", [&] { release.wait(); });
    cover.setTitle(QStringLiteral("Chrono Trigger"));
    time.runUntilIdle();
    EXPECT_EQ(cover.address(), QString::fromLatin1(COVER_BASE) + "co1abc.jpg");
    release.raise();
    settle(time, main);
    EXPECT_EQ(cover.address(), QString::fromLatin1(COVER_BASE) + "co2xyz.jpg");

    // A game the catalog has no cover for: the placeholder.
    catalog.fake.calls().clearHooks();
    cover.setTitle(QStringLiteral("Unknown Game"));
    settle(time, main);
    EXPECT_TRUE(cover.address().isEmpty());
}

TEST(CoverAddressTest, WithoutCoverLookUpThereIsNoCover) {
    util::ManualMainDispatcher main;
    CoverAddress cover(nullptr, main);
    cover.setTitle(QStringLiteral("Super Metroid"));
    EXPECT_EQ(main.drain(), 0u);
    EXPECT_TRUE(cover.address().isEmpty());
}

}  // namespace
}  // namespace cartavo::presentation
