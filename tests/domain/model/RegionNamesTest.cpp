#include "domain/model/RegionNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace cartavo::domain {
namespace {

TEST(RegionNamesTest, VideoRegion) {
    struct Case {
        std::optional<std::string_view> text;
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {"NTSC-U/C", NTSC_U},  // phrase "ntsc u c"
        {"U.S.A.", NTSC_U},    // phrase "u s a"
        {"ntsc", NTSC_U},
        {"NTSC-J", NTSC_J},
        {"United Kingdom", PAL},
        {"PAL UK", PAL},             // two words, one region
        {"Japan (NTSC-J)", NTSC_J},  // ntsc and j are no words of the table
        {"USA, Europe", std::nullopt},
        {"World", std::nullopt},
        {"", std::nullopt},
        {"---", std::nullopt},
        {std::nullopt, std::nullopt},
        {"Brazil", NTSC_U},
        {"Korea", NTSC_J},
        {"  NORTH   america ", NTSC_U},
        {"Europe / Australia", PAL},
        {"Españ", std::nullopt},  // accented letters separate words; "espa" is none
        {"Deutschland \u00e9 Germany", PAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(videoRegion(c.text), c.expected) << c.text.value_or("null");
    }
}

TEST(RegionNamesTest, DisplayRegion) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"usa", "USA"},
        {"europe", "Europe"},
        {"usa-europe", "USA-Europe"},
        {"ntsc-u", "NTSC-U"},
        {"pal uk", "PAL UK"},
        {"world", "World"},
        // The steps split at blanks only, so "usa" stands alone and is capitalised.
        {"japan, usa", "Japan, USA"},
        {"Europe", "Europe"},
        {"USA", "USA"},
        {"", ""},
        {"secam", "SECAM"},
        {"eu  jpn", "EU  JPN"},  // the empty word between two blanks stays
        {"-", "-"},
        {"\u00e9urope", "\u00c9urope"},
        {"korea \u2160", "korea \u2160"},  // a Roman numeral is upper case
        {"japan \u24b6", "japan \u24b6"},  // so is a circled capital
    };
    for (const auto& c : cases) EXPECT_EQ(displayRegion(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace cartavo::domain
