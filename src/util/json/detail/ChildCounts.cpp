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
    // Counts a word that holds only bytes of values and commas (the common run of an array of
    // numbers); false for any other word, which the byte steps take.
    bool valuesAndCommas(uint64_t word) noexcept {
        const uint64_t structure = bytesBelow(word, '"' + 1)  // white space, controls, quote
                                   | bytesEqualTo(word, ':')
                                   // '[' ']' '{' '}' and a few rare value bytes with them
                                   | bytesEqualTo(word & (ONES * 0xD9), 0x59);
        if (structure != 0) return false;
        const uint64_t commas = exactBytesEqualTo(word, ',');
        if (commas == 0) {
            afterValue_ = true;
            return true;
        }
        if (open_.empty()) return false;
        // A comma counts when the byte before it is a value: not a comma, nor the word's start
        // without a value before it.
        const uint64_t afterNoValue = commas << 8 | (afterValue_ ? 0 : 0x80);
        counts_[open_.back()] += flagCount(commas & ~afterNoValue);
        afterValue_ = (commas >> 56) == 0;
        return true;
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
                // A value byte: in an array of numbers, whole words of values and commas follow.
                afterValue_ = true;
                while (end_ - p_ >= 8 && valuesAndCommas(loadWord(p_))) p_ += 8;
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
