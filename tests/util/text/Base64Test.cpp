#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "util/text/Base64.h"

namespace cartavo::util {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Six bits at a time, the slow way, to check the table-driven encoder against.
std::string referenceEncode(const std::vector<uint8_t>& bytes) {
    static constexpr std::string_view ALPHABET =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t bit = 0; bit < bytes.size() * 8; bit += 6) {
        unsigned value = 0;
        for (std::size_t b = bit; b < bit + 6; ++b) {
            const unsigned set = b < bytes.size() * 8 ? (bytes[b / 8] >> (7 - b % 8)) & 1u : 0u;
            value = value << 1 | set;
        }
        out += ALPHABET[value];
    }
    while (out.size() % 4 != 0) out += '=';
    return out;
}

TEST(Base64Test, EncodesTheRfc4648Vectors) {
    struct Case {
        const char* input;
        const char* expected;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(base64Encode(bytesOf(c.input)), c.expected) << c.input;
    }
}

TEST(Base64Test, UsesPlusAndSlashAndNoLineBreaks) {
    EXPECT_EQ(base64Encode(std::vector<uint8_t>{0xFB, 0xFF}), "+/8=");
    EXPECT_EQ(base64Encode(std::vector<uint8_t>{0x00, 0x00, 0x00}), "AAAA");
    const std::vector<uint8_t> long_(300, 0xFF);
    const std::string text = base64Encode(long_);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.size(), base64Length(300));
}

TEST(Base64Test, MatchesABitByBitEncoderOnRandomBytesOfEveryRemainder) {
    std::mt19937 random(7);
    for (std::size_t size : {1u, 2u, 3u, 4097u, 65536u, 65537u}) {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        EXPECT_EQ(base64Encode(bytes), referenceEncode(bytes)) << size;
    }
}

TEST(Base64Test, EncodesTheBytesOfAStringLikeTheSameBytes) {
    EXPECT_EQ(base64Encode(std::string_view("foobar")), "Zm9vYmFy");
    EXPECT_EQ(base64Encode(std::string_view("\xfb\xff\xfe", 3)), "+//+");
    EXPECT_EQ(base64Encode(std::string_view("\0\0", 2)), "AAA=");
}

}  // namespace
}  // namespace cartavo::util
