#include "util/text/Unicode.h"

#include <unicode/bytestream.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "util/text/Utf8.h"

namespace cartavo::util {
namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool isAscii(std::string_view text) noexcept {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string lowercase(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
    icu::UnicodeString s = fromUtf8(text);
    s.toLower(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string uppercase(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return out;
    }
    icu::UnicodeString s = fromUtf8(text);
    s.toUpper(icu::Locale::getRoot());
    return toUtf8(s);
}

char32_t lowercaseSimple(char32_t cp) noexcept {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)));
}

std::string toNfc(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);  // ICU's data is missing: nothing to compose
    const icu::StringPiece source(text.data(), static_cast<int32_t>(text.size()));
    if (nfc->isNormalizedUTF8(source, status) && U_SUCCESS(status)) return std::string(text);
    status = U_ZERO_ERROR;
    std::string out;
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    nfc->normalizeUTF8(0, source, sink, nullptr, status);
    if (U_FAILURE(status)) return std::string(text);
    return out;
}

std::string titlecaseFirst(std::string_view text) {
    if (text.empty()) return {};
    size_t end = 0;
    const char32_t first = decodeUtf8(text, end);
    icu::UnicodeString head(static_cast<UChar32>(first));
    // No break iterator: the one code point is the whole "word"; keep it from being lowered.
    head.toTitle(nullptr, icu::Locale::getRoot(),
                 U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    std::string out = toUtf8(head);
    out.append(text.substr(end));
    return out;
}

bool isUpperCase(char32_t cp) noexcept {
    return u_isUUppercase(static_cast<UChar32>(cp)) != 0;
}

bool hasUpperCase(std::string_view text) noexcept {
    for (size_t pos = 0; pos < text.size();) {
        if (isUpperCase(decodeUtf8(text, pos))) return true;
    }
    return false;
}

bool isLetter(char32_t cp) noexcept {
    return u_isalpha(static_cast<UChar32>(cp)) != 0;
}

bool isDigit(char32_t cp) noexcept {
    return u_charType(static_cast<UChar32>(cp)) == U_DECIMAL_DIGIT_NUMBER;
}

bool isLetterOrDigit(char32_t cp) noexcept {
    return isLetter(cp) || isDigit(cp);
}

bool isWhitespace(char32_t cp) noexcept {
    if (cp == '\t' || cp == '\n' || cp == 0x0B || cp == '\f' || cp == '\r') return true;
    if (cp >= 0x1C && cp <= 0x1F) return true;
    if (cp < 0x80) return cp == ' ';
    const auto type = u_charType(static_cast<UChar32>(cp));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string_view trimStart(std::string_view text) noexcept {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        if (!isWhitespace(decodeUtf8(text, next))) break;
        pos = next;
    }
    return text.substr(pos);
}

std::string_view trimEnd(std::string_view text) noexcept {
    // Walk forward, remembering where the last non-space code point ended.
    size_t keep = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (!isWhitespace(decodeUtf8(text, pos))) keep = pos;
    }
    return text.substr(0, keep);
}

std::string_view trim(std::string_view text) noexcept {
    return trimEnd(trimStart(text));
}

bool isBlank(std::string_view text) noexcept {
    return trimStart(text).empty();
}

}  // namespace cartavo::util
