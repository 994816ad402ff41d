#include "util/json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "util/json/JsonException.h"
#include "util/json/JsonReader.h"
#include "util/json/JsonWriter.h"

namespace cartavo::util {
namespace {

using Kind = JsonValue::Kind;

// One value of each kind, with texts long enough to live on the heap, so that a copy or a move
// that shares or drops storage shows under the sanitizers.
std::vector<JsonValue> oneOfEachKind() {
    const std::string longText(40, 'x');
    return {
        JsonValue(),
        JsonValue::literal("3600.0"),
        JsonValue::string(longText),
        JsonValue::array({JsonValue::string(longText), JsonValue(), JsonValue::literal("1")}),
        JsonValue::object(
            {{"k" + longText, JsonValue::array({JsonValue::string("v")})}, {"n", JsonValue()}}),
    };
}

TEST(JsonValueTest, CopiesAndMovesBetweenEveryPairOfKinds) {
    const auto values = oneOfEachKind();
    for (const auto& from : values) {
        for (const auto& to : values) {
            JsonValue copied = to;
            copied = from;
            EXPECT_EQ(copied, from);
            EXPECT_EQ(copied.kind(), from.kind());

            JsonValue source = from;
            JsonValue moved = to;
            moved = std::move(source);
            EXPECT_EQ(moved, from);

            JsonValue constructed(std::move(moved));
            EXPECT_EQ(constructed, from);
            EXPECT_EQ(JsonWriter::write(constructed), JsonWriter::write(from));
        }
    }
}

TEST(JsonValueTest, EqualityTellsKindsAndContentsApart) {
    const auto values = oneOfEachKind();
    for (size_t i = 0; i < values.size(); ++i) {
        for (size_t j = 0; j < values.size(); ++j) {
            EXPECT_EQ(values[i] == values[j], i == j) << i << " " << j;
        }
    }
    // The same text as a literal and as a quoted text are different values.
    EXPECT_NE(JsonValue::literal("1"), JsonValue::string("1"));
    EXPECT_NE(JsonValue::array({JsonValue::literal("1")}),
              JsonValue::array({JsonValue::literal("2")}));
    EXPECT_NE(JsonValue::object({{"a", JsonValue()}}), JsonValue::object({{"b", JsonValue()}}));
}

TEST(JsonValueTest, AValueMayTakeOneOfItsOwnChildren) {
    JsonValue tree = JsonReader::parse(R"({"a":[{"b":["deep text that lives on the heap"]}]})");
    tree = std::move(tree.members()[0].value);  // the array inside the object
    EXPECT_EQ(JsonWriter::write(tree), R"([{"b":["deep text that lives on the heap"]}])");
    tree = tree.items()[0];  // a copy of its first item
    EXPECT_EQ(JsonWriter::write(tree), R"({"b":["deep text that lives on the heap"]})");

    JsonValue self = JsonValue::string(std::string(40, 's'));
    JsonValue& alias = self;
    self = alias;
    self = std::move(alias);
    EXPECT_EQ(self.kind(), Kind::String);
}

TEST(JsonValueTest, AccessorsOfTheWrongKindThrow) {
    const JsonValue number = JsonValue::number(int64_t{42});
    EXPECT_EQ(number.text(), "42");
    EXPECT_THROW((void)number.items(), JsonException);
    EXPECT_THROW((void)number.members(), JsonException);
    EXPECT_THROW((void)JsonValue().text(), JsonException);
    EXPECT_THROW((void)JsonValue::array().text(), JsonException);
    EXPECT_EQ(number.find("a"), nullptr);

    JsonValue object = JsonValue::object();
    object.set("a", JsonValue::literal("1"));
    object.set("a", JsonValue::literal("2"));
    EXPECT_EQ(JsonWriter::write(object), R"({"a":2})");
}

}  // namespace
}  // namespace cartavo::util
