#include "util/json/AppJson.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sample {

using cartavo::util::JsonTag;
using cartavo::util::JsonValue;
namespace json = cartavo::util::json;

enum class Condition { LOOSE, CIB, NEW };
constexpr std::array<json::EnumName<Condition>, 3> CONDITION_NAMES{{
    {Condition::LOOSE, "LOOSE"},
    {Condition::CIB, "CIB"},
    {Condition::NEW, "NEW"},
}};
constexpr const auto& jsonEnumNames(JsonTag<Condition>) {
    return CONDITION_NAMES;
}

struct Alternative {
    std::string title;
    std::string platform;
    std::optional<std::string> region;
    std::optional<int32_t> releaseYear;
    float confidence = 0.0f;
    bool operator==(const Alternative&) const = default;
};
constexpr auto jsonFields(JsonTag<Alternative>) {
    using R = Alternative;
    return json::fields(json::required("title", &R::title),
                        json::required("platform", &R::platform), json::field("region", &R::region),
                        json::field("releaseYear", &R::releaseYear),
                        json::field("confidence", &R::confidence));
}

struct Request {
    std::string model;
    float temperature = 0.2f;
    int32_t maxTokens = 512;
    std::optional<bool> reasoning;
    std::vector<Alternative> alternatives;
    Condition condition = Condition::LOOSE;
    std::optional<Condition> graded;
    std::vector<std::string> tags;
    int64_t cents = 0;
    double rate = 0.0;
    std::optional<JsonValue> schema;
    bool operator==(const Request&) const = default;
};
constexpr auto jsonFields(JsonTag<Request>) {
    using R = Request;
    return json::fields(
        json::required("model", &R::model), json::always("temperature", &R::temperature),
        json::always("max_tokens", &R::maxTokens), json::field("reasoning", &R::reasoning),
        json::field("alternatives", &R::alternatives), json::field("condition", &R::condition),
        json::field("graded", &R::graded), json::field("tags", &R::tags),
        json::field("cents", &R::cents), json::field("rate", &R::rate),
        json::field("schema", &R::schema));
}

struct Strict {
    Condition condition = Condition::LOOSE;
    bool operator==(const Strict&) const = default;
};
constexpr auto jsonFields(JsonTag<Strict>) {
    return json::fields(json::required("condition", &Strict::condition));
}

}  // namespace sample

namespace cartavo::util {
namespace {

using sample::Alternative;
using sample::Condition;
using sample::Request;

TEST(AppJsonTest, ReadsLeniently) {
    struct Case {
        const char* name;
        const char* json;
        Alternative expected;
    };
    const Case cases[] = {
        {"undeclared keys are skipped",
         R"({"title":"Zelda","platform":"NES","extra":{"deep":[1,{"x":null}]},"more":null})",
         {"Zelda", "NES", std::nullopt, std::nullopt, 0.0f}},
        {"unquoted keys and texts",
         R"({title: Zelda, platform: NES, confidence: 0.9})",
         {"Zelda", "NES", std::nullopt, std::nullopt, 0.9f}},
        {"quoted numbers read as numbers",
         R"({"title":"a","platform":"b","releaseYear":"1986","confidence":"0.75"})",
         {"a", "b", std::nullopt, 1986, 0.75f}},
        {"number literal into a text keeps its text",
         R"({"title":3600.0,"platform":true})",
         {"3600.0", "true", std::nullopt, std::nullopt, 0.0f}},
        {"null into a defaulted member gives the default",
         R"({"title":"a","platform":"b","region":null,"releaseYear":null,"confidence":null})",
         {"a", "b", std::nullopt, std::nullopt, 0.0f}},
        {"a repeated key: the last counts",
         R"({"title":"a","platform":"b","title":"c"})",
         {"c", "b", std::nullopt, std::nullopt, 0.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppJson::decode<Alternative>(c.json), c.expected) << c.name;
    }
}

TEST(AppJsonTest, CoercesNullsAndUnknownEnumTextsToDefaults) {
    const auto r = AppJson::decode<Request>(
        R"({"model":"m","temperature":null,"alternatives":null,"condition":"MINT",)"
        R"("graded":"SUPERB","tags":null,"reasoning":"TRUE","cents":"-12"})");
    EXPECT_EQ(r.temperature, 0.2f);
    EXPECT_TRUE(r.alternatives.empty());
    EXPECT_EQ(r.condition, Condition::LOOSE);
    EXPECT_EQ(r.graded, std::nullopt);
    EXPECT_EQ(r.reasoning, true);  // a Boolean in quotes
    EXPECT_EQ(r.cents, -12);
    EXPECT_EQ(AppJson::decode<Request>(R"({"model":"m","condition":"CIB"})").condition,
              Condition::CIB);
}

TEST(AppJsonTest, RejectsWhatDoesNotFit) {
    struct Case {
        const char* name;
        const char* json;
        const char* messagePart;
    };
    const Case cases[] = {
        {"missing required member", R"({"platform":"NES"})", "missing required member 'title'"},
        {"null for a required member", R"({"title":null,"platform":"NES"})", "$.title"},
        {"object for a text", R"({"title":{},"platform":"NES"})", "expected a text"},
        {"not an integer", R"({"title":"a","platform":"b","releaseYear":"19x6"})", "integer"},
        {"integer with a fraction", R"({"title":"a","platform":"b","releaseYear":1986.0})",
         "integer"},
        {"integer beyond 32 bits", R"({"title":"a","platform":"b","releaseYear":3000000000})",
         "out of range"},
        {"NaN is no number", R"({"title":"a","platform":"b","confidence":"NaN"})", "number"},
        {"array for an object", R"([1])", "expected an object"},
        {"top-level null", "null", "unexpected null"},
    };
    for (const auto& c : cases) {
        try {
            (void)AppJson::decode<Alternative>(c.json);
            ADD_FAILURE() << "accepted: " << c.name;
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(AppJsonTest, NullListEntriesAndUnknownRequiredEnumsFail) {
    try {
        (void)AppJson::decode<Request>(
            R"({"model":"m","alternatives":[{"title":"a","platform":"b"},null]})");
        ADD_FAILURE() << "a null list entry was accepted";
    } catch (const JsonException& e) {
        EXPECT_NE(std::string(e.what()).find("null list entry at $.alternatives[1]"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW((void)AppJson::decode<Request>(R"({"model":"m","tags":["a",null]})"),
                 JsonException);
    EXPECT_THROW((void)AppJson::decode<Request>(
                     R"({"model":"m","alternatives":[{"title":"a","platform":{}}]})"),
                 JsonException);
    EXPECT_THROW((void)AppJson::decode<sample::Strict>(R"({"condition":"MINT"})"), JsonException);
    EXPECT_EQ(AppJson::decode<sample::Strict>(R"({"condition":"NEW"})").condition, Condition::NEW);
}

TEST(AppJsonTest, WritesCompactlyWithoutNonesAndDefaults) {
    struct Case {
        const char* name;
        Request request;
        const char* json;
    };
    Request full;
    full.model = "gemma";
    full.temperature = 0.4f;
    full.maxTokens = 64;
    full.reasoning = false;
    full.alternatives = {{"Zelda", "NES", "pal", 1987, 0.55f}, {"Mario", "NES", {}, {}, 0.0f}};
    full.condition = Condition::NEW;
    full.graded = Condition::LOOSE;
    full.tags = {"a \"b\""};
    full.cents = -1999;
    full.rate = 0.1325;
    full.schema = AppJson::parse(R"({"type":"OBJECT","n":3600.0})");
    const Case cases[] = {
        {"defaults left out, always-members kept", Request{.model = "m"},
         R"({"model":"m","temperature":0.2,"max_tokens":512})"},
        {"everything set", full,
         R"({"model":"gemma","temperature":0.4,"max_tokens":64,"reasoning":false,)"
         R"("alternatives":[{"title":"Zelda","platform":"NES","region":"pal","releaseYear":1987,)"
         R"("confidence":0.55},{"title":"Mario","platform":"NES"}],"condition":"NEW",)"
         R"("graded":"LOOSE","tags":["a \"b\""],"cents":-1999,"rate":0.1325,)"
         R"("schema":{"type":"OBJECT","n":3600.0}})"},
    };
    for (const auto& c : cases) {
        const std::string text = AppJson::encode(c.request);
        EXPECT_EQ(text, c.json) << c.name;
        EXPECT_EQ(AppJson::decode<Request>(text), c.request) << c.name;
    }
    EXPECT_EQ(AppJson::encode(std::vector<Alternative>{{"t", "p", {}, {}, 1.0f}}),
              R"([{"title":"t","platform":"p","confidence":1.0}])");
    Request bad{.model = "m"};
    bad.rate = 1.0 / 0.0;
    EXPECT_THROW((void)AppJson::encode(bad), JsonException);
}

TEST(AppJsonTest, KeepsUninterpretedValues) {
    const auto r = AppJson::decode<Request>(R"({"model":"m","schema":[1.50,"x",{a:b}]})");
    ASSERT_TRUE(r.schema);
    EXPECT_EQ(AppJson::write(*r.schema), R"([1.50,"x",{"a":"b"}])");
    EXPECT_EQ(AppJson::decodeValue<std::vector<int64_t>>(AppJson::parse("[1,\"2\",-3]")),
              (std::vector<int64_t>{1, 2, -3}));
}

}  // namespace
}  // namespace cartavo::util
