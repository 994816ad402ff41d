// The word and title searches read the word index (catalog_words) instead of testing every
// release with LIKE. Here each answers exactly as the one statement over catalog_games alone
// would, row for row and in the same order, over a catalog of a few hundred generated releases.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ReferenceSearch.h"
#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/CatalogLookup.h"
#include "data/db/Connection.h"
#include "support/catalog/FixtureCatalog.h"

namespace cartavo::data {
namespace {

using testing::FixtureCatalog;
using testing::ReferenceSearch;

// Releases from a small vocabulary, so that titles share words, keys and groups.
std::filesystem::path generatedCatalog(FixtureCatalog& fixture) {
    const std::vector<std::string> words{
        "Super", "Mario", "Bros.", "Zelda",   "Link", "Legend", "Quest", "Kid", "X",     "2", "II",
        "7",     "VII",   "Final", "Fantasy", "Mega", "Man",    "World", "of",  "Sonic", "&"};
    const std::vector<std::string> regions{
        "USA",    "Europe", "Japan",      "World",   "USA, Europe", "Europe, USA", "Australia, UK",
        "Brazil", "Asia",   "Japan, USA", "Germany", "Canada",      "UK",          "Australia"};
    const std::vector<std::string> flags{"",       " (Rev 1)",  " (Beta)",
                                         " (Unl)", " (Pirate)", " (Alt)"};
    std::mt19937 random(27);
    for (const char* platform : {"nes", "snes", "gba"}) {
        std::string releases;
        std::string years;
        for (int i = 0; i < 140; ++i) {
            std::string title;
            const int length = 1 + static_cast<int>(random() % 4);
            for (int w = 0; w < length; ++w)
                title += (w ? " " : "") + words[random() % words.size()];
            if (random() % 5 == 0) title += ", The";
            if (random() % 7 == 0) title += " - " + words[random() % words.size()];
            const std::string name = title + " (" + regions[random() % regions.size()] + ")"
                                     + flags[random() % flags.size()];
            releases += testing::game(name);
            if (random() % 2 == 0) {
                years += testing::sideEntry("releaseyear", std::to_string(1985 + random() % 20),
                                            testing::crcOf(name));
            }
        }
        fixture.platform(platform, releases).sideList("releaseyear.dat", years);
    }
    return fixture.build();
}

class CatalogSearchEquivalenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = generatedCatalog(fixture);
        reference.open(file);
        source = std::make_unique<CatalogDataSource>([this] { return file; });
    }

    FixtureCatalog fixture;
    std::filesystem::path file;
    ReferenceSearch reference;
    std::unique_ptr<CatalogDataSource> source;
};

TEST_F(CatalogSearchEquivalenceTest, TitleSearchAnswersAsTheOneStatement) {
    const char* texts[] = {"super",
                           "mario",
                           "super mario",
                           "zelda link",
                           "the legend",
                           "ff7",
                           "mega man x",
                           "kid 2",
                           "ii",
                           "x",
                           "final fantasy vii",
                           "s",
                           "m b",
                           "world of",
                           "legend the zelda",
                           "sonic & kid",
                           "sonic and",
                           "7 quest",
                           "zzz",
                           "smb"};
    size_t nonEmpty = 0;
    for (const char* text : texts) {
        const auto query = CatalogLookup::query(text);
        for (const char* region : {"usa", "europe"}) {
            for (const std::optional<std::string>& platform :
                 {std::optional<std::string>(), std::optional<std::string>("snes")}) {
                for (const int32_t limit : {400, 3}) {
                    const auto expected = reference.titles(query, region, platform, limit);
                    EXPECT_EQ(testing::idsOf(source->searchTitles(query, region, platform, limit)),
                              expected)
                        << text << " " << region << " " << platform.value_or("-") << " " << limit;
                    nonEmpty += expected.empty() ? 0 : 1;
                }
            }
        }
    }
    EXPECT_GT(nonEmpty, 100u);  // the generated catalog answers most of them
}

TEST_F(CatalogSearchEquivalenceTest, WordSearchAnswersAsTheOneStatement) {
    const std::vector<std::vector<std::string>> lists{
        {"super", "mario"},
        {"the"},
        {"zelda", "link", "legend", "quest", "the", "of", "and", "x"},
        {"MARIO", "mario"},
        {"mario-bros"},
        {"super-mario", "world"},
        {"kid", "", "kid"},
        {"mari_", "x"},
        {"x", "2", "ii", "7", "vii"},
        {"fantasy-the"},
        {"nothing"},
    };
    size_t nonEmpty = 0;
    for (const auto& words : lists) {
        for (const char* region : {"usa", "europe"}) {
            for (const std::optional<std::string>& platform :
                 {std::optional<std::string>(), std::optional<std::string>("gba")}) {
                for (const int32_t limit : {20, 1, -1}) {
                    const auto expected = reference.words(words, region, platform, limit);
                    EXPECT_EQ(testing::idsOf(source->searchByWords(words, region, platform, limit)),
                              expected)
                        << words.front() << " " << region << " " << platform.value_or("-") << " "
                        << limit;
                    nonEmpty += expected.empty() ? 0 : 1;
                }
            }
        }
    }
    EXPECT_GT(nonEmpty, 80u);
}

}  // namespace
}  // namespace cartavo::data
