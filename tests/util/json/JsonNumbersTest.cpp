#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "util/json/AppJson.h"

namespace cartavo::util {
namespace {

// Decodes a one-element array, so that every case also goes through the list path.
template <class T>
T one(const std::string& literal) {
    const auto values = AppJson::decode<std::vector<T>>("[" + literal + "]");
    EXPECT_EQ(values.size(), 1u) << literal;
    return values.at(0);
}

template <class T>
std::string failureOf(const std::string& literal) {
    try {
        (void)one<T>(literal);
    } catch (const JsonException& e) {
        return e.what();
    }
    return "accepted";
}

struct Refusal {
    const char* name;
    std::string (*failure)(const std::string&);  // failureOf<the member's type>
    std::string literal;
    const char* message;
};

void expectRefused(const std::vector<Refusal>& cases) {
    for (const auto& c : cases) {
        const std::string message = c.failure(c.literal);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
}

TEST(JsonNumbersTest, UnsignedIntegersReachTheirWholeRange) {
    struct Case {
        const char* literal;
        uint64_t expected;
    };
    const Case cases[] = {
        {"1", 1},
        {"0", 0},
        {"-0", 0},
        {"\"42\"", 42},  // a number in quotes
        {"9223372036854775807", 9223372036854775807u},
        {"9223372036854775808", 9223372036854775808u},  // above int64_t
        {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(one<uint64_t>(c.literal), c.expected) << c.literal;
    EXPECT_EQ(one<uint32_t>("4294967295"), std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(one<uint8_t>("255"), 255);
    EXPECT_EQ(AppJson::decode<std::vector<uint64_t>>("[1]"), std::vector<uint64_t>{1});
}

TEST(JsonNumbersTest, IntegersOutsideTheirTypeAreRefused) {
    expectRefused({
        {"beyond uint64_t", &failureOf<uint64_t>, "18446744073709551616",
         "integer out of range: 18446744073709551616 at $[0]"},
        {"negative into uint64_t", &failureOf<uint64_t>, "-1", "integer out of range: -1"},
        {"negative into uint8_t", &failureOf<uint8_t>, "-200", "integer out of range: -200"},
        {"beyond uint8_t", &failureOf<uint8_t>, "256", "integer out of range: 256"},
        {"beyond uint32_t", &failureOf<uint32_t>, "4294967296", "integer out of range"},
        {"beyond int64_t", &failureOf<int64_t>, "9223372036854775808", "integer out of range"},
        {"below int64_t", &failureOf<int64_t>, "-9223372036854775809", "integer out of range"},
        {"below int32_t", &failureOf<int32_t>, "-2147483649", "integer out of range"},
        {"two minus signs", &failureOf<uint64_t>, "--1", "expected an integer, got '--1'"},
        {"a plus sign", &failureOf<uint64_t>, "+1", "expected an integer"},
        {"a lone minus", &failureOf<uint64_t>, "-", "expected an integer"},
        {"a fraction", &failureOf<uint64_t>, "1.0", "expected an integer"},
        {"empty quotes", &failureOf<int64_t>, "\"\"", "expected an integer"},
    });
    EXPECT_EQ(one<int64_t>("-9223372036854775808"), std::numeric_limits<int64_t>::min());
}

TEST(JsonNumbersTest, MagnitudesBelowTheSmallestSubnormalReadAsZero) {
    struct Case {
        const char* literal;
        double expected;
    };
    const double smallest = std::numeric_limits<double>::denorm_min();
    const Case cases[] = {
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"2e-324", 0.0},  // rounds to zero rather than up to the smallest subnormal
        {"5e-324", smallest},
        {"4.9406564584124654e-324", smallest},
        {"0.00000000000000000001e-310", 0.0},
        {"100000e-330", 0.0},  // 1e-325: significant digits before the point, still tiny
        {"1e-99999999999999999999999999", 0.0},
        {"0.0e-99999", 0.0},
    };
    for (const auto& c : cases) {
        const double read = one<double>(c.literal);
        EXPECT_EQ(read, c.expected) << c.literal;
        EXPECT_EQ(std::signbit(read), std::signbit(c.expected)) << c.literal;
    }
    EXPECT_EQ(one<float>("1e-50"), 0.0f);
    EXPECT_TRUE(std::signbit(one<float>("-1e-50")));
}

TEST(JsonNumbersTest, MagnitudesBeyondTheLargestDoubleAreRefused) {
    expectRefused({
        {"double overflow", &failureOf<double>, "1e400", "number out of range: 1e400 at $[0]"},
        {"negative overflow", &failureOf<double>, "-1e400", "number out of range"},
        {"many digits", &failureOf<double>, std::string(400, '9'), "number out of range"},
        {"a small mantissa, a huge exponent", &failureOf<double>, "0.0001e99999999999999999999",
         "number out of range"},
        {"float overflow", &failureOf<float>, "1e39", "number out of range"},
        {"infinity", &failureOf<double>, "\"inf\"", "expected a number"},
        {"NaN", &failureOf<double>, "\"nan\"", "expected a number"},
        {"a dangling exponent", &failureOf<double>, "1e", "expected a number"},
    });
    EXPECT_EQ(one<double>("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

}  // namespace
}  // namespace cartavo::util
