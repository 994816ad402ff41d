// The recognition prompt: the instruction text as fixed, the worked example byte for byte, and
// how label text, product code and barcode paragraphs are condensed and cut.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/recognition/RecognitionPrompt.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

using domain::LabelCode;
using domain::RecognitionHints;

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

std::string numbered(std::string_view prefix, int count) {
    std::string out;
    for (int i = 1; i <= count; ++i) out += std::string(prefix) + std::to_string(i) + "\n";
    return out;
}

TEST(RecognitionPromptTest, InstructionTextIsTheFixedTwentyLines) {
    const std::string_view text = RecognitionPrompt::INSTRUCTION;
    EXPECT_EQ(util::utf16Length(text), 1370u);
    const auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0],
              "You are an expert in retro video games. Analyze the image \u2014 it may show a "
              "cartridge,");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[5],
              "  are genuinely unsure (similar titles, sequels, regional variants, "
              "compilations). Each has:");
    EXPECT_EQ(lines[10], "  - confidence: 0.0 to 1.0 \u2014 how certain you are of this candidate");
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[19], "If notFound is true, return an empty candidates list.");
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
}

TEST(RecognitionPromptTest, WorkedExampleByteForByte) {
    const RecognitionHints hints{
        .ocrText = "SUPER NINTENDO\n  SUPER NINTENDO\n\u00AE\nSNS-MW-USA",
        .labelCode = LabelCode{"SNS-MW-USA", "SNES", "NTSC-U"},
    };
    EXPECT_EQ(RecognitionPrompt::build(hints),
              std::string(RecognitionPrompt::INSTRUCTION)
                  + "\n\nText read from the image by on-device OCR (may contain recognition "
                    "errors):\n\"\"\"\nSUPER NINTENDO\nSNS-MW-USA\n\"\"\"\n\nA product code was "
                    "found on the label: SNS-MW-USA \u2014 this identifies the platform as SNES "
                    "and the region as NTSC-U. Trust it over visual impressions.");
}

TEST(RecognitionPromptTest, CondensesLabelText) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::string sixty = numbered("line ", 60);
    const std::string longLine(100, 'x');
    std::string fortyLong;
    for (int i = 0; i < 40; ++i) fortyLong += std::to_string(i) + longLine + "\n";
    const Case cases[] = {
        {"empty", "", ""},
        {"only noise", "\u2122\n----\n***\nA\n \n", ""},
        {"two characters with one letter or digit stay", "A1\n#3\nB\n", "A1\n#3"},
        {"non-ASCII letters and digits count", "\u00C9t\u00E9\n\u0663\u0664\n",
         "\u00C9t\u00E9\n\u0663\u0664"},
        {"repeats after trimming, case kept apart", " Mario \nMario\nMARIO\n\tMario",
         "Mario\nMARIO"},
        {"line ends LF, CR and CRLF", "ab\rcd\r\nef\ngh", "ab\ncd\nef\ngh"},
        {"blank lines in between", "ab\r\n\r\n\ncd", "ab\ncd"},
        {"only the first 40 lines", sixty,
         numbered("line ", 40).substr(0, numbered("line ", 40).size() - 1)},
        {"1200 characters, cut inside a line", fortyLong, fortyLong.substr(0, 1200)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecognitionPrompt::condenseOcr(c.text), c.expected) << c.name;
    }
}

TEST(RecognitionPromptTest, ACutNeverSplitsACharacter) {
    // 1199 letters, then characters of two UTF-16 units each: the 1200th unit would split one.
    std::string text(1199, 'a');
    for (int i = 0; i < 5; ++i) text += "\U0001F3AE";
    const std::string condensed = RecognitionPrompt::condenseOcr(text);
    EXPECT_EQ(condensed, std::string(1199, 'a'));
    EXPECT_TRUE(util::isValidUtf8(condensed));
}

TEST(RecognitionPromptTest, ParagraphsAppearOnlyWithTheirEvidence) {
    const std::string instruction(RecognitionPrompt::INSTRUCTION);
    EXPECT_EQ(RecognitionPrompt::build(RecognitionHints::NONE), instruction);
    EXPECT_EQ(RecognitionPrompt::build(RecognitionHints{.ocrText = "\u00AE\n--"}), instruction);

    EXPECT_EQ(RecognitionPrompt::build(
                  RecognitionHints{.labelCode = LabelCode{"SLUS-00067", "PlayStation", {}}}),
              instruction
                  + "\n\nA product code was found on the label: SLUS-00067 \u2014 this identifies "
                    "the platform as PlayStation. Trust it over visual impressions.");

    EXPECT_EQ(RecognitionPrompt::build(RecognitionHints{.barcode = "045496830434"}),
              instruction + "\n\nA retail barcode was read from the packaging: 045496830434.");

    // Listing titles without a barcode say nothing.
    EXPECT_EQ(RecognitionPrompt::build(RecognitionHints{.barcodeListingTitles = {"Mario"}}),
              instruction);
}

TEST(RecognitionPromptTest, BarcodeListsTheFirstFiveTitlesCutTo120) {
    const std::string long150(150, 'T');
    const RecognitionHints hints{
        .ocrText = "SUPER MARIO",
        .labelCode = LabelCode{"SNS-MW-USA", "SNES", "NTSC-U"},
        .barcode = "045496830434",
        .barcodeListingTitles = {long150, "", " Super Mario World CIB ", "4", "5", "6", "7"},
    };
    const std::string prompt = RecognitionPrompt::build(hints);
    const std::string expectedTail =
        "\n\nA retail barcode was read from the packaging: 045496830434. Marketplace listings "
        "with this exact barcode are titled:\n- "
        + std::string(120, 'T')
        + "\n- \n-  Super Mario World CIB \n- 4\n- 5\nThese almost certainly name this game: use "
          "them to determine the exact title, platform and region, ignoring seller words like "
          "condition or \"CIB\".";
    ASSERT_GE(prompt.size(), expectedTail.size());
    EXPECT_EQ(prompt.substr(prompt.size() - expectedTail.size()), expectedTail);
    // Label text, then product code, then barcode.
    const std::size_t ocr = prompt.find("Text read from the image");
    const std::size_t code = prompt.find("A product code");
    const std::size_t barcode = prompt.find("A retail barcode");
    EXPECT_LT(ocr, code);
    EXPECT_LT(code, barcode);
}

}  // namespace
}  // namespace cartavo::data
