#include "data/catalog/TitleText.h"

#include "util/text/Utf8.h"

namespace cartavo::data {

std::string lowerAscii(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    for (const char c : text) lower += lowerAscii(c);
    return lower;
}

bool hasLineTerminator(std::string_view text) noexcept {
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = util::decodeUtf8(text, pos);
        if (cp == '\n' || cp == '\r' || cp == 0x85 || cp == 0x2028 || cp == 0x2029) return true;
    }
    return false;
}

std::vector<std::string> splitOn(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace cartavo::data
