// What a log line may quote of outside text: secrets masked before the cut, the cut bounded and
// never inside a character.

#include <gtest/gtest.h>

#include <string>

#include "data/network/LogExcerpt.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

TEST(LogExcerptTest, MasksTheSecretAndSecretParameters) {
    EXPECT_EQ(logExcerpt(R"({"error":"key AIza-1 for ?key=AIza-2 refused"})", "AIza-1"),
              R"({"error":"key *** for ?key=*** refused"})");
    EXPECT_EQ(logExcerpt("Bearer sk-1 and sk-1 again", "sk-1"), "Bearer *** and *** again");
    // A blank secret masks nothing.
    EXPECT_EQ(logExcerpt("a b", " "), "a b");
    EXPECT_EQ(maskSecret("abc", ""), "abc");
}

TEST(LogExcerptTest, CutsLongTextAfterMaskingSoNoPartOfTheSecretStays) {
    const std::string secret = "SECRET-KEY-0123456789";
    // The secret straddles the limit: cutting first would leave "SECRET-KE" behind.
    const std::string text =
        std::string(LOG_EXCERPT_LIMIT - 9, 'x') + secret + std::string(100, 't');
    const std::string excerpt = logExcerpt(text, secret);
    EXPECT_EQ(excerpt.find("SECRET"), std::string::npos);
    EXPECT_TRUE(excerpt.ends_with("…"));
    EXPECT_EQ(util::utf16Length(excerpt), LOG_EXCERPT_LIMIT + 1);

    const std::string exact(LOG_EXCERPT_LIMIT, 'y');
    EXPECT_EQ(logExcerpt(exact), exact);

    std::string wide(LOG_EXCERPT_LIMIT - 1, 'z');
    wide += "\U0001F3AE\U0001F3AE";
    const std::string cut = logExcerpt(wide);
    EXPECT_TRUE(util::isValidUtf8(cut));
    EXPECT_EQ(cut, std::string(LOG_EXCERPT_LIMIT - 1, 'z') + "…");
}

}  // namespace
}  // namespace cartavo::data
