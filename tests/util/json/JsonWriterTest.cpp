#include "util/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace cartavo::util {
namespace {

TEST(JsonWriterTest, InvalidUtf8IsNeverWritten) {
    struct Case {
        const char* name;
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"a lone byte",
         "a\xFF"
         "b",
         "\"a\uFFFDb\""},
        {"truncated at the end", "ab\xE2\x82", "\"ab\uFFFD\uFFFD\""},
        {"valid text and a real U+FFFD are kept", "\u00e9\U0001F3AE\uFFFD",
         "\"\u00e9\U0001F3AE\uFFFD\""},
        {"beside escapes", "\"\xC0\n", "\"\\\"\uFFFD\\n\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonWriter::write(JsonValue::string(c.text)), c.json) << c.name;
        EXPECT_EQ(JsonWriter::write(JsonValue::literal(c.text)), c.json) << c.name;
    }
}

}  // namespace
}  // namespace cartavo::util
