#include "data/recognition/LabelCodeParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cartavo::data {
namespace {

using domain::LabelCode;

struct Case {
    const char* name;
    std::string text;
    std::optional<LabelCode> expected;
};

LabelCode code(const char* c, const char* platform, std::optional<std::string> region) {
    return LabelCode{c, platform, std::move(region)};
}

void expectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = LabelCodeParser::parse(c.text);
        EXPECT_EQ(parsed ? toString(*parsed) : "none", c.expected ? toString(*c.expected) : "none");
    }
}

TEST(LabelCodeParserTest, NintendoProductCodes) {
    expectAll({
        {"example of the prompt", "SNS-MW-USA", code("SNS-MW-USA", "SNES", "NTSC-U")},
        {"lower case", "nus-nsme-usa", code("NUS-NSME-USA", "Nintendo 64", "NTSC-U")},
        {"en dashes", "NUS\u2013NSME\u2013USA", code("NUS-NSME-USA", "Nintendo 64", "NTSC-U")},
        {"em dashes", "NUS\u2014NSME\u2014USA", code("NUS-NSME-USA", "Nintendo 64", "NTSC-U")},
        {"underscores", "NUS_NSME_USA", code("NUS-NSME-USA", "Nintendo 64", "NTSC-U")},
        {"in lines read from a label",
         "SUPER MARIO WORLD\nSUPER NINTENDO\nMADE IN JAPAN SNS-MW-USA",
         code("SNS-MW-USA", "SNES", "NTSC-U")},
        {"four-letter suffix", "RVL-RMCP-NFAH", code("RVL-RMCP-NFAH", "Wii", "PAL")},
        {"Super Famicom is always Japanese", "SHVC-MW-USA",
         code("SHVC-MW-USA", "Super Famicom", "NTSC-J")},
        {"unknown four-character suffix: its last letter", "CTR-P-AXCE",
         code("CTR-P-AXCE", "Nintendo 3DS", "NTSC-U")},
        {"unknown three-character suffix: the game code's letter", "NUS-NSME-XYZ",
         code("NUS-NSME-XYZ", "Nintendo 64", "NTSC-U")},
        {"no suffix, four-character game code", "AGB-AXVE",
         code("AGB-AXVE", "Game Boy Advance", "NTSC-U")},
        {"no suffix, three-character game code", "DMG-MQE", code("DMG-MQE", "Game Boy", {})},
        {"game code letter not in the table", "DOL-GALA", code("DOL-GALA", "GameCube", {})},
        {"five-letter suffix does not match", "HAC-P-ADENA", code("HAC-P", "Nintendo Switch", {})},
        {"letters glued on stay in the game code", "DMG-MQEXY", code("DMG-MQEXY", "Game Boy", {})},
        {"game code longer than five", "DMG-MQEXYZ", std::nullopt},
        {"prefix glued to a letter", "XSNS-MW-USA", std::nullopt},
        {"prefix glued to a digit", "1SNS-MW-USA", std::nullopt},
        {"prefix glued to a non-ASCII letter", "\u00c9SNS-MW-USA", std::nullopt},
        {"no dash after the prefix", "SNSMW", std::nullopt},
    });
}

TEST(LabelCodeParserTest, GameCodesOfDigitsOnlyArePassedOver) {
    expectAll({
        {"a later code is found", "NUS-123 SNS-MW-USA", code("SNS-MW-USA", "SNES", "NTSC-U")},
        // The suffix belongs to the passed-over match and cannot begin the next one.
        {"suffix taken by the passed-over match", "NUS-123-CGB-AXVE", std::nullopt},
        {"then a serial", "NUS-123 SLUS-00067", code("SLUS-00067", "PlayStation", "NTSC-U")},
    });
}

TEST(LabelCodeParserTest, PlayStationSerials) {
    expectAll({
        {"example of the prompt", "SLUS-00067", code("SLUS-00067", "PlayStation", "NTSC-U")},
        {"blank and point", "slus 000.67", code("SLUS-00067", "PlayStation", "NTSC-U")},
        {"no separator", "SLUS00067", code("SLUS-00067", "PlayStation", "NTSC-U")},
        {"digit glued after", "SLUS-000671", std::nullopt},
        {"letter glued after", "SLUS-00067A", std::nullopt},
        {"prefix glued before", "XSLUS-00067", std::nullopt},
        {"last below 20000", "SLUS-19999", code("SLUS-19999", "PlayStation", "NTSC-U")},
        {"first of PlayStation 2", "SLUS-20000", code("SLUS-20000", "PlayStation 2", "NTSC-U")},
        {"SCUS block start", "SCUS-94000", code("SCUS-94000", "PlayStation", "NTSC-U")},
        {"SCUS block end", "SCUS-94999", code("SCUS-94999", "PlayStation", "NTSC-U")},
        {"below SCUS block", "SCUS-93999", code("SCUS-93999", "PlayStation 2", "NTSC-U")},
        {"above SCUS block", "SCUS-95000", code("SCUS-95000", "PlayStation 2", "NTSC-U")},
        {"SLPM block start", "SLPM-86000", code("SLPM-86000", "PlayStation", "NTSC-J")},
        {"SLPM block end", "SLPM-87999", code("SLPM-87999", "PlayStation", "NTSC-J")},
        {"below SLPM block", "SLPM-85999", code("SLPM-85999", "PlayStation 2", "NTSC-J")},
        {"above SLPM block", "SLPM-88000", code("SLPM-88000", "PlayStation 2", "NTSC-J")},
        {"SCPS block start", "SCPS-45000", code("SCPS-45000", "PlayStation", "NTSC-J")},
        {"SCPS block end", "SCPS-45999", code("SCPS-45999", "PlayStation", "NTSC-J")},
        {"below SCPS block", "SCPS-44999", code("SCPS-44999", "PlayStation 2", "NTSC-J")},
        {"above SCPS block", "SCPS-46000", code("SCPS-46000", "PlayStation 2", "NTSC-J")},
        {"PAL PlayStation 2", "SLES-50330", code("SLES-50330", "PlayStation 2", "PAL")},
        {"SCED is PAL", "SCED-01234", code("SCED-01234", "PlayStation", "PAL")},
        {"PSP whatever the number", "ULJM-05000", code("ULJM-05000", "PSP", "NTSC-J")},
        {"PSP in America", "UCUS-98632", code("UCUS-98632", "PSP", "NTSC-U")},
        {"PlayStation 3 in Europe", "BCES-00001", code("BCES-00001", "PlayStation 3", "PAL")},
        {"PlayStation 3 in Japan", "BLJM-60001", code("BLJM-60001", "PlayStation 3", "NTSC-J")},
    });
}

TEST(LabelCodeParserTest, WhichCodeWins) {
    expectAll({
        {"Nintendo after a serial", "SLUS-00067 NUS-NSME-USA",
         code("NUS-NSME-USA", "Nintendo 64", "NTSC-U")},
        {"two serials", "SLES-12345 SLUS-00067", code("SLES-12345", "PlayStation", "PAL")},
        {"two Nintendo codes", "DMG-MQE AGB-AXVE", code("DMG-MQE", "Game Boy", {})},
        {"no code", "SUPER MARIO WORLD", std::nullopt},
        {"empty", "", std::nullopt},
    });
}

TEST(LabelCodeParserTest, LongTextIsScannedOnce) {
    // Label text has no length limit; a megabyte of near misses is read without trouble.
    std::string text;
    while (text.size() < 1'000'000) text += "NUS-12345-678 SLUS-0006 ";
    text += "SNS-MW-USA";
    const auto parsed = LabelCodeParser::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->code, "SNS-MW-USA");
}

// A reader's O for 0, I or l for 1 and S for 5 (and the other way in the letters) kept these codes
// from parsing.
TEST(LabelCodeParserTest, RepairedMisreadsParse) {
    struct Misread {
        const char* read;
        const char* repaired;
        const char* code;
    };
    const Misread cases[] = {
        {"stes-o0585 PAL", "stes-00585 PAL", nullptr},  // the prefix is no serial's
        {"SLES-O0585", "SLES-00585", "SLES-00585"},
        {"SLUS-0I2S4", "SLUS-01254", "SLUS-01254"},
        {"SLUS-OI2S4", "SLUS-OI2S4", nullptr},  // mostly letters: not taken for digits
        {"5LUS-00067", "SLUS-00067", "SLUS-00067"},
        {"SNS-MW-USA", "SNS-MW-USA", "SNS-MW-USA"},     // letters after the prefix stay
        {"Mega Man 2 SOS", "Mega Man 2 SOS", nullptr},  // no code, nothing changes
    };
    for (const Misread& c : cases) {
        const std::string repaired = LabelCodeParser::repairMisreads(c.read);
        EXPECT_EQ(repaired, c.repaired) << c.read;
        if (c.code == nullptr) continue;
        const auto parsed = LabelCodeParser::parse(repaired);
        ASSERT_TRUE(parsed) << c.read;
        EXPECT_EQ(parsed->code, c.code) << c.read;
    }
}

}  // namespace
}  // namespace cartavo::data
