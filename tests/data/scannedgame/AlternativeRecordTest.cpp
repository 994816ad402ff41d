#include "data/scannedgame/mapper/AlternativeRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cartavo::data {
namespace {

using domain::RecognizedGame;

TEST(AlternativeRecordTest, WritesCompactJsonWithoutAbsentOrDefaultMembers) {
    EXPECT_EQ(alternativesJson({}), std::nullopt) << "an empty list is NULL, never []";
    const std::vector<RecognizedGame> games{
        {.title = "Chrono Cross",
         .platform = "PS1",
         .region = "PAL",
         .releaseYear = 2000,
         .confidence = 0.4f},
        {.title = "Xenogears", .platform = "PS1"},
        {.title = "Quote \"me\"", .platform = "SNES", .confidence = 1.0f},
    };
    const auto json = alternativesJson(games);
    EXPECT_EQ(json,
              R"([{"title":"Chrono Cross","platform":"PS1","region":"PAL","releaseYear":2000,)"
              R"("confidence":0.4},{"title":"Xenogears","platform":"PS1"},)"
              R"({"title":"Quote \"me\"","platform":"SNES","confidence":1.0}])");
    EXPECT_EQ(alternativesFrom(json), games);
}

TEST(AlternativeRecordTest, ReadsLenientlyButDropsTheWholeListWhenAnyEntryIsFaulty) {
    struct Case {
        const char* name;
        std::optional<std::string> json;
        std::vector<RecognizedGame> games;
    };
    const std::vector<Case> cases{
        {"NULL", std::nullopt, {}},
        {"empty", "", {}},
        {"blank", " \n\t ", {}},
        {"empty array", "[]", {}},
        {"not JSON", "[{title:", {}},
        {"an object, not an array", R"({"title":"A","platform":"B"})", {}},
        {"JSON null", "null", {}},
        {"an entry without platform", R"([{"title":"A","platform":"B"},{"title":"C"}])", {}},
        {"an entry without title", R"([{"platform":"B"}])", {}},
        {"a null entry", R"([null])", {}},
        {"unknown keys, null confidence, unquoted texts",
         R"([{title:Contra,platform:NES,"extra":[1,2],"confidence":null,"releaseYear":1988}])",
         {{.title = "Contra", .platform = "NES", .releaseYear = 1988}}},
        {"order kept",
         R"([{"title":"B","platform":"x","confidence":0.25},{"title":"A","platform":"y"}])",
         {{.title = "B", .platform = "x", .confidence = 0.25f}, {.title = "A", .platform = "y"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(alternativesFrom(c.json), c.games) << c.name;
}

}  // namespace
}  // namespace cartavo::data
