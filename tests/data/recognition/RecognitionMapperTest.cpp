// The model answer parse: the answer shapes models give, wrong and missing members, and answers
// that are outside input at their worst (huge, deeply nested, malformed).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/recognition/dto/RecognitionJson.h"
#include "data/recognition/mapper/RecognitionMapper.h"
#include "domain/model/AppLanguage.h"
#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/json/AppJson.h"

namespace cartavo::data {
namespace {

using domain::Failed;
using domain::Identified;
using domain::ItemCondition;
using domain::NotFound;
using domain::RecognitionResult;
using domain::RecognizedGame;

const Failed UNREADABLE{"Couldn't read the model's answer (unexpected format)"};

RecognizedGame game(std::string title, std::string platform, float confidence,
                    std::optional<std::string> region = std::nullopt,
                    std::optional<int32_t> year = std::nullopt) {
    return RecognizedGame{std::move(title), std::move(platform), std::move(region), year,
                          confidence};
}

class RecognitionMapperTest : public ::testing::Test {
protected:
    void SetUp() override { i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH); }
};

TEST_F(RecognitionMapperTest, ReadsTheAnswerShapesModelsGive) {
    struct Case {
        const char* name;
        std::string text;
        RecognitionResult expected;
    };
    const Case cases[] = {
        {"full answer",
         R"({"candidates":[{"title":" Super Mario World ","platform":"SNES","region":"NTSC-U",
             "releaseYear":1991,"confidence":0.93},{"title":"Super Mario All-Stars",
             "platform":"SNES","region":null,"releaseYear":null,"confidence":0.4}],
             "condition":"cib","labelCode":" SNS-MW-USA ","notFound":false})",
         Identified{.game = game("Super Mario World", "SNES", 0.93f, "NTSC-U", 1991),
                    .alternatives = {game("Super Mario All-Stars", "SNES", 0.4f)},
                    .condition = ItemCondition::CIB,
                    .labelCode = "SNS-MW-USA"}},
        {"single-candidate form at top level",
         R"({"candidates":[],"title":"Chrono Trigger","platform":"SNES","confidence":0.9})",
         Identified{.game = game("Chrono Trigger", "SNES", 0.9f)}},
        {"empty object", "{}", NotFound{}},
        {"no candidates and no title", R"({"candidates":[],"platform":"SNES"})", NotFound{}},
        {"blank titles only; the top level is not read then",
         R"({"candidates":[{"title":"  ","platform":"SNES"},{"platform":"N64"}],
             "title":"Chrono Trigger","platform":"SNES"})",
         NotFound{}},
        {"notFound wins over candidates",
         R"({"candidates":[{"title":"A"},{"title":"B"},{"title":"C"}],"notFound":true})",
         NotFound{}},
        {"notFound as a quoted word", R"({"candidates":[{"title":"A"}],"notFound":"false"})",
         Identified{.game = game("A", "Unknown", 0.0f)}},
        {"confidences clamped or defaulted",
         R"({"candidates":[{"title":"High","confidence":1.7},{"title":"Low","confidence":-0.2},
             {"title":"None"}]})",
         Identified{.game = game("High", "Unknown", 1.0f),
                    .alternatives = {game("Low", "Unknown", 0.0f), game("None", "Unknown", 0.0f)}}},
        {"duplicates ignoring case: the first stays, whatever its confidence",
         R"({"candidates":[{"title":"Chrono Trigger","platform":"SNES","confidence":0.5},
             {"title":"chrono trigger","platform":"snes","confidence":0.9}]})",
         Identified{.game = game("Chrono Trigger", "SNES", 0.5f)}},
        {"stable sort by confidence, three kept",
         R"({"candidates":[{"title":"A","platform":"P","confidence":0.2},
             {"title":"B","platform":"P","confidence":0.9},{"title":"C","platform":"P","confidence":0.4},
             {"title":"D","platform":"P","confidence":0.9}]})",
         Identified{.game = game("B", "P", 0.9f),
                    .alternatives = {game("D", "P", 0.9f), game("C", "P", 0.4f)}}},
        {"blank platform and region",
         R"({"candidates":[{"title":"A","platform":"  ","region":""}]})",
         Identified{.game = game("A", "Unknown", 0.0f)}},
        {"numbers in quotes, unknown keys ignored",
         R"({"candidates":[{"title":"A","platform":"P","confidence":"0.75","releaseYear":"1994",
             "publisher":{"name":"x"}}],"reasoning":["x"],"labelCode":"   "})",
         Identified{.game = game("A", "P", 0.75f, std::nullopt, 1994)}},
        {"release year unchecked", R"({"candidates":[{"title":"A","releaseYear":-5}]})",
         Identified{.game = game("A", "Unknown", 0.0f, std::nullopt, -5)}},
        {"lenient: unquoted keys and words",
         R"({candidates:[{title:Tetris,platform:GameBoy,confidence:0.8}],condition:loose})",
         Identified{.game = game("Tetris", "GameBoy", 0.8f), .condition = ItemCondition::LOOSE}},
        {"a plain sentence", "The image shows Super Mario World for the SNES.", UNREADABLE},
        {"still in a code fence", "```json\n{\"candidates\":[]}\n```", UNREADABLE},
        {"an array", R"([{"title":"A"}])", UNREADABLE},
        {"a title that is an object", R"({"candidates":[{"title":{"en":"A"}}]})", UNREADABLE},
        {"a confidence that is a word", R"({"candidates":[{"title":"A","confidence":"high"}]})",
         UNREADABLE},
        {"candidates that are a text", R"({"candidates":"A"})", UNREADABLE},
        {"a null entry among candidates", R"({"candidates":[null]})", UNREADABLE},
        {"a fractional year", R"({"candidates":[{"title":"A","releaseYear":1994.5}]})", UNREADABLE},
        {"a year beyond 32 bits", R"({"candidates":[{"title":"A","releaseYear":99999999999}]})",
         UNREADABLE},
        {"an infinite confidence", R"({"candidates":[{"title":"A","confidence":1e999}]})",
         UNREADABLE},
        {"cut off", R"({"candidates":[{"title":"A")", UNREADABLE},
        {"empty text", "", UNREADABLE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseRecognizedGameJson(c.text), c.expected) << c.name;
    }
}

TEST_F(RecognitionMapperTest, ConditionWords) {
    struct Case {
        const char* word;
        std::optional<ItemCondition> expected;
    };
    const Case cases[] = {
        {"loose", ItemCondition::LOOSE},
        {"cib", ItemCondition::CIB},
        {" Complete ", ItemCondition::CIB},
        {"BOXED", ItemCondition::CIB},
        {"new", ItemCondition::NEW},
        {"Sealed", ItemCondition::NEW},
        {"unknown", std::nullopt},
        {"complete in box", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string text =
            R"({"candidates":[{"title":"A"}],"condition":")" + std::string(c.word) + "\"}";
        const auto result = parseRecognizedGameJson(text);
        ASSERT_TRUE(std::holds_alternative<Identified>(result)) << c.word;
        EXPECT_EQ(std::get<Identified>(result).condition, c.expected) << c.word;
    }
    const auto absent = parseRecognizedGameJson(R"({"candidates":[{"title":"A"}]})");
    EXPECT_EQ(std::get<Identified>(absent).condition, std::nullopt);
}

TEST_F(RecognitionMapperTest, HostileAnswersFailWithoutCrashing) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepInKey = R"({"candidates":[{"title":"A"}],"x":)" + std::string(300, '[')
                                  + std::string(300, ']') + "}";
    std::string huge = R"({"candidates":[)";
    while (huge.size() <= MAX_MODEL_ANSWER_BYTES) huge += R"({"title":"Game","confidence":0.5},)";
    huge += R"({"title":"Last"}]})";
    const std::string bytes("\xFF\xFE{\x00\x01", 5);

    for (const std::string& text : {deep, deepInKey, huge, bytes}) {
        EXPECT_EQ(parseRecognizedGameJson(text), RecognitionResult{UNREADABLE});
    }
    // Just under the limit is read as usual.
    std::string large = R"({"candidates":[{"title":"A"}],"notes":")";
    large += std::string(MAX_MODEL_ANSWER_BYTES - large.size() - 2, 'x') + "\"}";
    ASSERT_EQ(large.size(), MAX_MODEL_ANSWER_BYTES);
    EXPECT_TRUE(std::holds_alternative<Identified>(parseRecognizedGameJson(large)));
}

TEST_F(RecognitionMapperTest, LogsTheDecodedAnswerOrTheFailureWithBoundedText) {
    util::AppLog::Capture log;
    (void)parseRecognizedGameJson(R"({"candidates":[{"title":"A","confidence":0.5}]})");
    (void)parseRecognizedGameJson("not json " + std::string(5000, 'z'));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "[RecognitionMapper] parsed=RecognitionJson(candidates=[CandidateJson(title=A, "
              "platform=, region=null, releaseYear=null, confidence=0.5)], condition=null, "
              "labelCode=null, notFound=false, title=, platform=, region=null, "
              "releaseYear=null, confidence=0.0)");
    EXPECT_TRUE(lines[1].starts_with("[RecognitionMapper] JSON decode failed: ")) << lines[1];
    EXPECT_LT(lines[1].size(), 1200u);
}

TEST_F(RecognitionMapperTest, TheFailureTextFollowsTheActiveLanguage) {
    i18n::Strings::instance().useLanguage(domain::AppLanguage::GERMAN);
    const std::string german(
        i18n::Strings::instance().current().messages().unreadableModelAnswer());
    const auto result = parseRecognizedGameJson("nope");
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    EXPECT_NE(german, UNREADABLE.message);
    EXPECT_EQ(result, RecognitionResult{Failed{german}});
}

TEST(RecognitionJsonTest, WritesOnlyWhatDiffersFromTheDefaults) {
    const RecognitionJson answer{.candidates = {CandidateJson{.title = "A", .confidence = 0.5f}},
                                 .notFound = false};
    EXPECT_EQ(util::AppJson::encode(answer), R"({"candidates":[{"title":"A","confidence":0.5}]})");
    EXPECT_EQ(util::AppJson::decode<RecognitionJson>(util::AppJson::encode(answer)), answer);
}

}  // namespace
}  // namespace cartavo::data
