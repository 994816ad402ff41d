#include "util/json/StrictJson.h"

#include <gtest/gtest.h>

#include "util/json/AppJson.h"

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

// Keys in quotes and control characters escaped, as JSON has them; the lenient reader of wire
// records still takes both.
TEST(StrictJsonTest, KeysAreQuotedAndControlCharactersEscaped) {
    struct Case {
        const char* name;
        std::string text;
        const char* failure;  // none: read
    };
    const std::vector<Case> cases{
        {"quoted keys", R"({"numbers":[1]})", nullptr},
        {"escaped controls", R"({"free":"a\n\t\u0001b"})", nullptr},
        {"an unquoted key", R"({"numbers":[1],free:2})",
         "Unexpected JSON token at offset 15: unquoted key"},
        {"an unquoted key inside a free value", R"({"free":{a:1}})",
         "Unexpected JSON token at offset 9: unquoted key"},
        {"a raw line break", "{\"free\":\"a\nb\"}",
         "Unexpected JSON token at offset 10: raw control character in a text"},
        {"a raw NUL after an escape", std::string("{\"free\":\"\\n\0\"}", 14),
         "Unexpected JSON token at offset 11: raw control character in a text"},
        {"a raw control in a key",
         "{\"fr\x01"
         "ee\":1}",
         "Unexpected JSON token at offset 4: raw control character in a text"},
        {"a raw control after a non-ASCII letter", "{\"free\":\"\xC3\xA9\x1F\"}",
         "Unexpected JSON token at offset 11: raw control character in a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW((void)AppJson::parse(c.text));
        if (c.failure == nullptr) {
            EXPECT_NO_THROW((void)StrictJson::decode<Sample>(c.text));
            continue;
        }
        try {
            (void)StrictJson::decode<Sample>(c.text);
            ADD_FAILURE() << "read";
        } catch (const JsonException& e) {
            EXPECT_STREQ(e.what(), c.failure);
        }
    }
}

}  // namespace
}  // namespace cartavo::util
