#include "util/text/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace cartavo::util {
namespace {

TEST(Base64Test, EncodesTheVectorsOfTheStandardWithTheirPadding) {
    struct Case {
        const char* bytes;
        const char* encoded;
    };
    // RFC 4648, section 10.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) EXPECT_EQ(base64Encode(c.bytes), c.encoded) << c.bytes;
}

TEST(Base64Test, UsesPlusAndSlashForHighBytes) {
    EXPECT_EQ(base64Encode(std::string("\xfb\xff\xfe", 3)), "+//+");
    EXPECT_EQ(base64Encode(std::string("\0\0", 2)), "AAA=");
}

}  // namespace
}  // namespace cartavo::util
