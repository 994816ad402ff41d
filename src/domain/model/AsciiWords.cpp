#include "domain/model/AsciiWords.h"

#include "util/text/Unicode.h"

namespace cartavo::domain {
namespace {

constexpr bool isWordByte(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<std::string_view> asciiWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isWordByte(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && isWordByte(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string asciiWordKey(std::string_view text) {
    const std::string lowered = util::lowercase(text);
    std::string key;
    for (std::string_view word : asciiWords(lowered)) {
        if (!key.empty()) key += ' ';
        key += word;
    }
    return key;
}

}  // namespace cartavo::domain
