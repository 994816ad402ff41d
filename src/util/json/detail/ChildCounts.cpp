#include "util/json/detail/ChildCounts.h"

#include "util/json/detail/WordScan.h"

namespace cartavo::util::json::detail {
namespace {

class Counter {
public:
    Counter(const char* begin, const char* end, int maxDepth)
        : p_(begin), end_(end), maxDepth_(static_cast<size_t>(maxDepth)) {}

    std::vector<uint32_t> run() && {
        while (p_ != end_ && !stopped_) step();
        return std::move(counts_);
    }

private:
    // In an array of numbers, counts whole words of number bytes and commas eight at a time, up
    // to the first word with anything else in it, which the byte steps take.
    void skipNumbersAndCommas() noexcept {
        if (open_.empty()) return;
        uint32_t values = 0;
        bool afterValue = afterValue_;
        while (end_ - p_ >= 8) {
            const uint64_t word = loadWord(p_);
            // Anything outside '+' to '9' (digits, '+', ',', '-', '.', '/'); an exponent's 'e'
            // takes the byte steps. The sum carries only out of bytes the test flags already.
            const uint64_t other =
                bytesBelow(word, '+') | ((word + ONES * (0x80 - '9' - 1)) | word);
            if ((other & HIGHS) != 0) break;
            // A comma counts when the byte before it is a value: not a comma, nor the word's
            // start without a value before it.
            const uint64_t commas = exactBytesEqualTo(word, ',');
            const uint64_t afterNoValue = commas << 8 | (afterValue ? 0 : 0x80);
            values += flagCount(commas & ~afterNoValue);
            afterValue = (commas >> 56) == 0;
            p_ += 8;
        }
        counts_[open_.back()] += values;
        afterValue_ = afterValue;
    }

    void countValue() noexcept {
        if (afterValue_) ++counts_[open_.back()];
    }

    void step() {
        switch (*p_++) {
            case '"':
                for (;;) {
                    p_ = skipQuotedRun<false>(p_, end_);
                    if (p_ == end_ || *p_ == '"') break;
                    p_ += end_ - p_ >= 2 ? 2 : 1;  // a backslash and what it escapes
                }
                if (p_ != end_) ++p_;
                afterValue_ = true;
                return;
            case '[':
            case '{':
                if (open_.size() >= maxDepth_) {
                    stopped_ = true;
                    return;
                }
                open_.push_back(static_cast<uint32_t>(counts_.size()));
                counts_.push_back(0);
                afterValue_ = false;
                return;
            case ']':
            case '}':
                if (open_.empty()) {
                    stopped_ = true;
                    return;
                }
                countValue();
                open_.pop_back();
                afterValue_ = true;
                return;
            case ',':
                if (open_.empty()) {
                    stopped_ = true;
                    return;
                }
                countValue();
                afterValue_ = false;
                return;
            case ':': afterValue_ = false; return;
            case ' ':
            case '\n':
            case '\r':
            case '\t': return;
            default:
                afterValue_ = true;
                skipNumbersAndCommas();
                return;
        }
    }

    const char* p_;
    const char* end_;
    size_t maxDepth_;
    std::vector<uint32_t> counts_;
    std::vector<uint32_t> open_;  // the ordinals of the containers still open
    bool afterValue_ = false;
    bool stopped_ = false;
};

}  // namespace

std::vector<uint32_t> childCounts(const char* begin, const char* end, int maxDepth) {
    return Counter(begin, end, maxDepth).run();
}

}  // namespace cartavo::util::json::detail
