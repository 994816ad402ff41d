#include "util/json/StrictJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cartavo::util {
namespace {

TEST(StrictJsonTest, NumbersFollowTheJsonGrammar) {
    struct Case {
        const char* text;
        bool integer;
        bool number;
    };
    for (const Case& c : {
             Case{"0", true, true},
             Case{"-12", true, true},
             Case{"1.5", false, true},
             Case{"-0.25E+3", false, true},
             Case{"1e-7", false, true},
             Case{"01", false, false},  // no leading zeros
             Case{"+1", false, false},
             Case{"-", false, false},
             Case{"1.", false, false},
             Case{".5", false, false},
             Case{"1e", false, false},
             Case{"0x10", false, false},
             Case{"Infinity", false, false},
             Case{"", false, false},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json::strict::isNumber(c.text, true), c.integer);
        EXPECT_EQ(json::strict::isNumber(c.text, false), c.number);
    }
}

enum class Shade { LIGHT, DARK };
constexpr std::array<json::EnumName<Shade>, 2> SHADES{
    {{Shade::LIGHT, "LIGHT"}, {Shade::DARK, "DARK"}}};
constexpr const auto& jsonEnumNames(JsonTag<Shade> /*unused*/) {
    return SHADES;
}

struct Sample {
    std::optional<Shade> shade;
    std::vector<int32_t> numbers;
    std::optional<JsonValue> free;
};
constexpr auto jsonFields(JsonTag<Sample> /*unused*/) {
    return json::fields(json::field("shade", &Sample::shade),
                        json::field("numbers", &Sample::numbers),
                        json::field("free", &Sample::free));
}

// What AppJson forgives, refused; what JSON allows, read.
TEST(StrictJsonTest, NoCoercionAndNoBareWords) {
    EXPECT_EQ(StrictJson::decode<Sample>(R"({"shade":"DARK","numbers":[1,-2],"free":{"a":[true]}})")
                  .shade,
              Shade::DARK);
    EXPECT_EQ(StrictJson::decode<Sample>(R"({"shade":null})").shade, std::nullopt);
    for (const char* text : {
             R"({"shade":"MID"})",    // AppJson reads an unknown text as the default
             R"({"numbers":["1"]})",  // a number in quotes
             R"({"numbers":[null]})",
             R"({"free":{"a":bare}})",       // syntax is checked inside free values too
             R"({"numbers":[1],"x":nope})",  // and inside keys nobody declared
         }) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)StrictJson::decode<Sample>(text), JsonException);
    }
}

}  // namespace
}  // namespace cartavo::util
