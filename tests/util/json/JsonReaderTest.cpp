#include "util/json/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

#include "util/json/JsonException.h"
#include "util/json/JsonWriter.h"
#include "util/text/Utf8.h"

namespace cartavo::util {
namespace {

using Kind = JsonValue::Kind;

TEST(JsonReaderTest, PrimitivesKeepTheirTextAndKind) {
    struct Case {
        const char* json;
        Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {"3600.0", Kind::Literal, "3600.0"},
        {"-0.50e+3", Kind::Literal, "-0.50e+3"},
        {"true", Kind::Literal, "true"},
        {"Zelda", Kind::Literal, "Zelda"},  // a bare word, read leniently
        {"\"3600\"", Kind::String, "3600"},
        {"\"null\"", Kind::String, "null"},
        {"  \"a b\"  ", Kind::String, "a b"},
    };
    for (const auto& c : cases) {
        const JsonValue v = JsonReader::parse(c.json);
        EXPECT_EQ(v.kind(), c.kind) << c.json;
        EXPECT_EQ(v.text(), c.text) << c.json;
    }
    EXPECT_TRUE(JsonReader::parse(" null ").isNull());
}

TEST(JsonReaderTest, ObjectsKeepOrderAndBareKeys) {
    const JsonValue v = JsonReader::parse(R"({b: 1, "a": [true, null, {}], c: x, "a": 2})");
    ASSERT_TRUE(v.isObject());
    ASSERT_EQ(v.members().size(), 4u);
    EXPECT_EQ(v.members()[0].key, "b");
    EXPECT_EQ(v.members()[2].value.text(), "x");
    EXPECT_EQ(v.find("a")->text(), "2");  // a repeated key: the last one counts
    EXPECT_EQ(v.find("missing"), nullptr);
    EXPECT_EQ(JsonWriter::write(v), R"({"b":1,"a":[true,null,{}],"c":"x","a":2})");
}

TEST(JsonReaderTest, EscapesAndUnicode) {
    struct Case {
        const char* json;
        std::string text;
    };
    const Case cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u00e9\u20AC")", "é€"},
        {R"("\ud83c\udfae")", "\U0001F3AE"},  // surrogate pair
        {R"("\ud83c x")", "\uFFFD x"},        // lone high surrogate
        {R"("\udfae")", "\uFFFD"},            // lone low surrogate
        {"\"Pokémon ゼルダ\"", "Pokémon ゼルダ"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonReader::parse(c.json).text(), c.text) << c.json;

    const std::string awkward = std::string("q\"b\\s\x01\x1f\n\u00e9", 11);
    const JsonValue back = JsonReader::parse(JsonWriter::write(JsonValue::string(awkward)));
    EXPECT_EQ(back.text(), awkward);
    EXPECT_EQ(JsonWriter::write(JsonValue::string("\x01")), R"("\u0001")");
}

TEST(JsonReaderTest, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string json;
        std::string text;
    };
    const std::string ff = "\xFF";
    const std::string fffd = "\uFFFD";
    const Case cases[] = {
        {"a lone byte", "\"" + ff + "\"", fffd},
        {"a stray continuation byte", "\"a\x80z\"", "a" + fffd + "z"},
        {"overlong slash", "\"\xC0\xAF\"", fffd + fffd},
        {"surrogate encoded in UTF-8", "\"\xED\xA0\x80\"", fffd + fffd + fffd},
        {"beyond U+10FFFF", "\"\xF4\x90\x80\x80\"", fffd + fffd + fffd + fffd},
        {"truncated before the quote", "\"\xE2\x82\"", fffd + fffd},
        {"beside an escape", "\"a\\n\xFE\"", "a\n" + fffd},
        {"far into a long text", "\"" + std::string(100, 'a') + ff + std::string(100, 'b') + "\"",
         std::string(100, 'a') + fffd + std::string(100, 'b')},
        {"a bare word", "v\xFEw", "v" + fffd + "w"},
        {"valid text is kept", "\"\u00e9\u20AC\U0001F3AE \xEF\xBF\xBD\"",
         "\u00e9\u20AC\U0001F3AE \uFFFD"},
    };
    for (const auto& c : cases) {
        const JsonValue v = JsonReader::parse(c.json);
        EXPECT_EQ(v.text(), c.text) << c.name;
        EXPECT_TRUE(isValidUtf8(JsonWriter::write(v))) << c.name;
    }
    const JsonValue object = JsonReader::parse("{k\xFF: 1, \"q\xFF\": [\"\xFF\"]}");
    EXPECT_EQ(JsonWriter::write(object),
              "{\"k" + fffd + "\":1,\"q" + fffd + "\":[\"" + fffd + "\"]}");
}

TEST(JsonReaderTest, AByteOrderMarkBeforeTheValueIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(JsonWriter::write(JsonReader::parse(bom + R"({"a":[1,"x"]})")), R"({"a":[1,"x"]})");
    EXPECT_EQ(JsonReader::parse(bom + " \n 42 ").text(), "42");
    EXPECT_EQ(JsonReader::parse("\"" + bom + "\"").text(),
              "\uFEFF");  // inside a text it is a character
    struct Case {
        const char* name;
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {"nothing after the mark", bom, "at offset 3: unexpected end of the input"},
        {"offsets count the mark", bom + "[1,]", "at offset 6: trailing comma"},
        {"only one mark, at the start", bom + bom + "{}", "at offset 6"},
        {"not after white space", " " + bom + "{}", "at offset 4"},
    };
    for (const auto& c : cases) {
        try {
            JsonReader::parse(c.json);
            ADD_FAILURE() << "accepted: " << c.name;
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(JsonReaderTest, MalformedInputFailsWithAnOffset) {
    const char* cases[] = {
        "",
        "   ",
        "{",
        "[",
        "[1,",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{\"a\":}",
        "{,}",
        "}",
        "]",
        ":",
        ",",
        "1 2",
        "{} x",
        "\"abc",
        "\"a\\",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u12g4\"",
        "[1 2]",
        "{\"a\":1 \"b\":2}",
        "{[]:1}",
    };
    for (const char* json : cases) {
        try {
            JsonReader::parse(json);
            ADD_FAILURE() << "accepted: " << json;
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find("at offset"), std::string::npos) << json;
        }
    }
}

// Every array and object holds exactly the room its children need: the reader counts them before
// it builds, so no container grows and none keeps spare room.
void expectExactlySized(const JsonValue& v, const std::string& where) {
    if (v.isArray()) {
        EXPECT_EQ(v.items().capacity(), v.items().size()) << where;
        for (const auto& item : v.items()) expectExactlySized(item, where);
    } else if (v.isObject()) {
        EXPECT_EQ(v.members().capacity(), v.members().size()) << where;
        for (const auto& member : v.members()) expectExactlySized(member.value, where);
    }
}

TEST(JsonReaderTest, ContainersAreBuiltAtTheirExactSize) {
    std::string numbers = "[";
    for (int i = 0; i < 300; ++i) numbers += (i ? "," : "") + std::to_string(i * 7919 % 100003);
    numbers += "]";
    struct Case {
        const char* name;
        std::string json;
        size_t topLevel;
    };
    const Case cases[] = {
        {"numbers of every width, commas at every place in a word", numbers, 300},
        {"single digits", "[1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7]", 17},
        {"commas and brackets inside texts", R"(["a,b", "],[", "\",", "\\", "{,}"])", 5},
        {"nested", R"([[1,2],[],[[3]],{"a":[4,5,6]},{}])", 5},
        {"bare words with the letters the word scan looks twice at", "[Y,_,y,Yy_,x]", 5},
        {"white space everywhere", " [ 1 , 2 ,\n3\t,\r4 ] ", 4},
        {"an object with bare keys", R"({a:1,b:[2,3],"c,d":{e:f},g:null})", 4},
        {"non-ASCII words", "[\u00e9t\u00e9,\u20AC,\"\u30BC\u30EB\u30C0\"]", 3},
    };
    for (const auto& c : cases) {
        const JsonValue v = JsonReader::parse(c.json);
        const size_t top = v.isArray() ? v.items().size() : v.members().size();
        EXPECT_EQ(top, c.topLevel) << c.name;
        expectExactlySized(v, c.name);
    }
    // What the numbers came back as, and in which order.
    EXPECT_EQ(JsonWriter::write(JsonReader::parse(numbers)), numbers);
}

TEST(JsonReaderTest, NestingIsBoundedWithoutExhaustingTheStack) {
    const int max = JsonReader::MAX_DEPTH;
    const std::string deepest = std::string(max, '[') + std::string(max, ']');
    EXPECT_NO_THROW(JsonReader::parse(deepest));
    const std::string tooDeep = std::string(max + 1, '[') + std::string(max + 1, ']');
    EXPECT_THROW(JsonReader::parse(tooDeep), JsonException);
    // A hostile input: a million openings, objects and arrays mixed.
    std::string hostile;
    for (int i = 0; i < 500'000; ++i) hostile += "{\"a\":[";
    EXPECT_THROW(JsonReader::parse(hostile), JsonException);
}

TEST(JsonReaderTest, VeryLongInputs) {
    const std::string big(8 << 20, 'x');  // an 8 MiB text
    EXPECT_EQ(JsonReader::parse("\"" + big + "\"").text().size(), big.size());

    std::string list = "[";
    for (int i = 0; i < 200'000; ++i) list += (i ? "," : "") + std::to_string(i);
    list += "]";
    const JsonValue v = JsonReader::parse(list);
    ASSERT_EQ(v.items().size(), 200'000u);
    EXPECT_EQ(v.items().back().text(), "199999");
    EXPECT_EQ(JsonWriter::write(v), list);

    EXPECT_THROW(JsonReader::parse("\"" + big), JsonException);  // unterminated after 8 MiB
}

}  // namespace
}  // namespace cartavo::util
