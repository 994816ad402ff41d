#include "util/json/detail/WordScan.h"

#include <gtest/gtest.h>

#include <string>

namespace cartavo::util::json::detail {
namespace {

template <bool STOP_AT_NON_ASCII>
size_t referenceStop(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] != '"' && text[i] != '\\'
           && (!STOP_AT_NON_ASCII || static_cast<unsigned char>(text[i]) < 0x80)) {
        ++i;
    }
    return i;
}

// Every way of scanning stops where the byte-by-byte reference stops: for each length around the
// word and vector widths, each place of the stop, and each kind of stop (none, quote, backslash,
// non-ASCII bytes that only one mode stops at, and the bytes one off from each).
TEST(WordScanTest, QuotedRunsStopAtTheFirstQuoteBackslashOrNonAsciiByte) {
    const char stops[] = {'"', '\\', '\x80', '\xFF', '\x22' + 1, '\x5C' - 1, '\x7F', '\0'};
    for (size_t length = 0; length <= 40; ++length) {
        for (size_t at = 0; at <= length; ++at) {
            for (const char stop : stops) {
                std::string text(length, 'a');
                if (at < length) text[at] = stop;
                if (at + 1 < length) text[at + 1] = '"';  // a later stop must not win
                const char* begin = text.data();
                const char* end = begin + text.size();
                const auto where = [&](const char* p) {
                    return static_cast<size_t>(p - begin);
                };
                const std::string name = std::to_string(length) + "/" + std::to_string(at) + "/"
                                         + std::to_string(static_cast<unsigned char>(stop));
                EXPECT_EQ(where(skipQuotedRunByWords<true>(begin, end)), referenceStop<true>(text))
                    << name;
                EXPECT_EQ(where(skipQuotedRunByWords<false>(begin, end)),
                          referenceStop<false>(text))
                    << name;
#if defined(__SSE2__)
                EXPECT_EQ(where(skipQuotedRunBySse2<true>(begin, end)), referenceStop<true>(text))
                    << name;
                EXPECT_EQ(where(skipQuotedRunBySse2<false>(begin, end)), referenceStop<false>(text))
                    << name;
#endif
            }
        }
    }
}

}  // namespace
}  // namespace cartavo::util::json::detail
