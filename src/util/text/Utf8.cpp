#include "util/text/Utf8.h"

namespace cartavo::util {
namespace {

constexpr bool isContinuation(unsigned char c) noexcept {
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence at pos, or 0 when malformed (overlong, surrogate, beyond U+10FFFF,
// truncated).
size_t sequenceLength(std::string_view text, size_t pos, char32_t& cp) noexcept {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    const size_t left = text.size() - pos;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    auto at = [&](size_t i) {
        return static_cast<unsigned char>(text[pos + i]);
    };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !isContinuation(at(1))) return 0;
        cp = (char32_t{b0} & 0x1F) << 6 | (at(1) & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !isContinuation(at(1)) || !isContinuation(at(2))) return 0;
        cp = (char32_t{b0} & 0x0F) << 12 | char32_t(at(1) & 0x3F) << 6 | (at(2) & 0x3F);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !isContinuation(at(1)) || !isContinuation(at(2))
            || !isContinuation(at(3))) {
            return 0;
        }
        cp = (char32_t{b0} & 0x07) << 18 | char32_t(at(1) & 0x3F) << 12
             | char32_t(at(2) & 0x3F) << 6 | (at(3) & 0x3F);
        if (cp < 0x10000 || cp > 0x10FFFF) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

char32_t decodeUtf8(std::string_view text, size_t& pos) noexcept {
    char32_t cp = 0;
    const size_t n = sequenceLength(text, pos, cp);
    if (n == 0) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    pos += n;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = REPLACEMENT_CHARACTER;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t utf16Length(std::string_view text) noexcept {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        units += decodeUtf8(text, pos) > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::string_view takeUtf16(std::string_view text, size_t maxUnits) noexcept {
    size_t units = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        const size_t width = decodeUtf8(text, next) > 0xFFFF ? 2 : 1;
        if (units + width > maxUnits) break;
        units += width;
        pos = next;
    }
    return text.substr(0, pos);
}

std::string_view dropUtf16(std::string_view text, size_t units) noexcept {
    size_t seen = 0;
    size_t pos = 0;
    while (pos < text.size() && seen < units) {
        seen += decodeUtf8(text, pos) > 0xFFFF ? 2 : 1;
    }
    return text.substr(pos);
}

bool isValidUtf8(std::string_view text) noexcept {
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const size_t n = sequenceLength(text, pos, cp);
        if (n == 0) return false;
        pos += n;
    }
    return true;
}

int compareUtf16(std::string_view a, std::string_view b) noexcept {
    // The first UTF-16 unit of a code point: itself, or the high surrogate above U+FFFF. Two code
    // points with equal first units are both above U+FFFF, where code point order is unit order.
    const auto firstUnit = [](char32_t cp) {
        return cp > 0xFFFF ? 0xD800 + ((cp - 0x10000) >> 10) : cp;
    };
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = decodeUtf8(a, i);
        const char32_t y = decodeUtf8(b, j);
        if (x == y) continue;
        const char32_t ux = firstUnit(x);
        const char32_t uy = firstUnit(y);
        if (ux != uy) return ux < uy ? -1 : 1;
        return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    return j < b.size() ? -1 : 0;
}

}  // namespace cartavo::util
