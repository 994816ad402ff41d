#include "util/json/JsonReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "util/json/JsonException.h"
#include "util/json/detail/ChildCounts.h"
#include "util/json/detail/WordScan.h"
#include "util/text/Utf8.h"

namespace cartavo::util {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Byte classes: white space, the characters that end a bare token, and non-ASCII bytes, which
// need checking. A byte of class 0 is one that a bare token simply takes.
constexpr uint8_t SPACE = 1;
constexpr uint8_t DELIMITER = 2;
constexpr uint8_t NON_ASCII = 4;
constexpr std::array<uint8_t, 256> BYTE_CLASS = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned char c : {' ', '\n', '\r', '\t'}) table[c] = SPACE | DELIMITER;
    for (unsigned char c : {',', ':', '{', '}', '[', ']', '"'}) table[c] = DELIMITER;
    for (size_t c = 0x80; c < 0x100; ++c) table[c] = NON_ASCII;
    return table;
}();

constexpr bool isPlainTokenByte(char c) noexcept {
    return BYTE_CLASS[static_cast<unsigned char>(c)] == 0;
}

constexpr bool isSpace(char c) noexcept {
    return (BYTE_CLASS[static_cast<unsigned char>(c)] & SPACE) != 0;
}

constexpr bool isDelimiter(char c) noexcept {
    return (BYTE_CLASS[static_cast<unsigned char>(c)] & DELIMITER) != 0;
}

int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at p, or 0 when the byte there is not part of one.
size_t validSequenceAt(const char* p, const char* end) noexcept {
    const std::string_view rest(p, static_cast<size_t>(end - p));
    size_t next = 0;
    if (decodeUtf8(rest, next) == REPLACEMENT_CHARACTER && next == 1) return 0;
    return next;
}

}  // namespace

// Each value is built once, in its final place: the reader descends into the value it fills, and
// a container reserves the number of children the first pass counted, so no vector grows.
class JsonReader::Parser {
public:
    Parser(std::string_view text, bool strict)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), strict_(strict) {}

    JsonValue parseDocument() {
        // Servers now and then send one; it is no part of the value.
        if (std::string_view(begin_, static_cast<size_t>(end_ - begin_))
                .starts_with(BYTE_ORDER_MARK)) {
            p_ += BYTE_ORDER_MARK.size();
        }
        childCounts_ = json::detail::childCounts(p_, end_, JsonReader::MAX_DEPTH);
        JsonValue document;
        parseValue(document, 0);
        skipSpace();
        if (p_ != end_) fail("unexpected text after the JSON value");
        return document;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw JsonException("Unexpected JSON token at offset " + std::to_string(p_ - begin_) + ": "
                            + what);
    }

    void skipSpace() noexcept {
        while (p_ != end_ && isSpace(*p_)) ++p_;
    }

    void enter(int depth) const {
        if (depth > JsonReader::MAX_DEPTH) {
            fail("nested deeper than " + std::to_string(JsonReader::MAX_DEPTH) + " levels");
        }
    }

    // The children the first pass counted for the container opening now.
    size_t nextChildCount() noexcept {
        const size_t ordinal = opened_++;
        return ordinal < childCounts_.size() ? childCounts_[ordinal] : 0;
    }

    // Fills `into`, a null value, with the value of an array item or object member, white space
    // skipped. Numbers and other bare words, most of what long arrays hold, take a short way.
    void parseElement(JsonValue& into, int depth) {
        if (p_ != end_ && isPlainTokenByte(*p_)) {
            parseLiteral(into);
        } else {
            parseValue(into, depth);
        }
    }

    void parseLiteral(JsonValue& into) {
        const std::string_view token = parseToken();
        if (token != "null") into.becomeText(JsonValue::Kind::Literal, token);
    }

    // Fills `into`, a null value.
    void parseValue(JsonValue& into, int depth) {
        skipSpace();
        if (p_ == end_) fail("unexpected end of the input");
        switch (*p_) {
            case '{': parseObject(into, depth + 1); return;
            case '[': parseArray(into, depth + 1); return;
            case '"': into.becomeText(JsonValue::Kind::String, parseString()); return;
            case ',':
            case ':':
            case '}':
            case ']': fail(std::string("unexpected '") + *p_ + "'");
            default: parseLiteral(into);
        }
    }

    void parseObject(JsonValue& into, int depth) {
        enter(depth);
        const size_t count = nextChildCount();
        auto& members = into.becomeObject();
        ++p_;  // '{'
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return;
        }
        members.reserve(count);
        for (;;) {
            skipSpace();
            if (p_ == end_) fail("unterminated object");
            JsonMember& member = members.emplace_back();
            if (*p_ == '"') {
                member.key.assign(parseString());
            } else if (!isDelimiter(*p_)) {
                if (strict_) fail("unquoted key");
                member.key.assign(parseToken());
            } else {
                fail("expected a key");
            }
            skipSpace();
            if (p_ == end_ || *p_ != ':') fail("expected ':'");
            ++p_;
            skipSpace();
            parseElement(member.value, depth);
            skipSpace();
            if (p_ == end_) fail("unterminated object");
            if (*p_ == ',') {
                ++p_;
                skipSpace();
                if (p_ != end_ && *p_ == '}') fail("trailing comma");
                continue;
            }
            if (*p_ == '}') {
                ++p_;
                return;
            }
            fail("expected ',' or '}'");
        }
    }

    void parseArray(JsonValue& into, int depth) {
        enter(depth);
        const size_t count = nextChildCount();
        auto& items = into.becomeArray();
        ++p_;  // '['
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return;
        }
        items.reserve(count);
        for (;;) {
            parseElement(items.emplace_back(), depth);
            skipSpace();
            if (p_ == end_) fail("unterminated array");
            if (*p_ == ',') {
                ++p_;
                skipSpace();
                if (p_ != end_ && *p_ == ']') fail("trailing comma");
                continue;
            }
            if (*p_ == ']') {
                ++p_;
                return;
            }
            fail("expected ',' or ']'");
        }
    }

    // A bare token runs to the next delimiter. Stray bytes in it are repaired in the scratch
    // buffer; the text returned is valid until the next token or text.
    std::string_view parseToken() {
        const char* start = p_;
        while (p_ != end_ && isPlainTokenByte(*p_)) ++p_;
        if (p_ != end_ && (BYTE_CLASS[static_cast<unsigned char>(*p_)] & NON_ASCII) != 0) {
            return parseNonAsciiToken(start);
        }
        return {start, static_cast<size_t>(p_ - start)};
    }

    std::string_view parseNonAsciiToken(const char* start) {
        while (p_ != end_ && !isDelimiter(*p_)) ++p_;
        const std::string_view token(start, static_cast<size_t>(p_ - start));
        if (isValidUtf8(token)) return token;
        scratch_.clear();
        for (size_t pos = 0; pos < token.size();) appendUtf8(scratch_, decodeUtf8(token, pos));
        return scratch_;
    }

    // Quoted text without escapes or stray bytes is a range of the input; otherwise it is
    // decoded into the scratch buffer. The text returned is valid until the next token or text.
    std::string_view parseString() {
        ++p_;  // opening quote
        const char* start = p_;
        if (strict_) {
            const std::string_view text = parseQuoted(start);
            refuseControlCharacters(start);
            return text;
        }
        return parseQuoted(start);
    }

    // After a quoted text that began at `start`: its raw bytes, escapes aside, hold no control
    // character. A text needs this second look only when strict, and only its raw bytes.
    void refuseControlCharacters(const char* start) {
        const char* found =
            std::find_if(start, p_, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (found != p_) {
            p_ = found;
            fail("raw control character in a text");
        }
    }

    std::string_view parseQuoted(const char* start) {
        for (;;) {
            p_ = json::detail::skipQuotedRun<true>(p_, end_);
            if (p_ == end_) fail("unterminated string");
            if (*p_ == '"') return {start, static_cast<size_t>(p_++ - start)};
            if (*p_ == '\\') break;
            const size_t length = validSequenceAt(p_, end_);
            if (length == 0) break;
            p_ += length;
        }
        scratch_.assign(start, p_);
        for (;;) {
            const char* run = p_;
            p_ = json::detail::skipQuotedRun<true>(p_, end_);
            scratch_.append(run, p_);
            if (p_ == end_) fail("unterminated string");
            if (*p_ == '"') {
                ++p_;
                return scratch_;
            }
            if (*p_ == '\\') {
                appendEscape();
                continue;
            }
            const size_t length = validSequenceAt(p_, end_);
            if (length == 0) {
                appendUtf8(scratch_, REPLACEMENT_CHARACTER);
                ++p_;
            } else {
                scratch_.append(p_, length);
                p_ += length;
            }
        }
    }

    // At a backslash in a quoted text.
    void appendEscape() {
        ++p_;
        if (p_ == end_) fail("unterminated string");
        const char e = *p_++;
        switch (e) {
            case '"': scratch_ += '"'; break;
            case '\\': scratch_ += '\\'; break;
            case '/': scratch_ += '/'; break;
            case 'b': scratch_ += '\b'; break;
            case 'f': scratch_ += '\f'; break;
            case 'n': scratch_ += '\n'; break;
            case 'r': scratch_ += '\r'; break;
            case 't': scratch_ += '\t'; break;
            case 'u': appendUtf8(scratch_, parseUnicodeEscape()); break;
            default: --p_; fail(std::string("invalid escape '\\") + e + "'");
        }
    }

    // After "\u": four hex digits, and a second escape when they are a high surrogate. A lone
    // surrogate cannot be written in UTF-8 and becomes U+FFFD.
    char32_t parseUnicodeEscape() {
        const char32_t unit = parseHex4();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                const char* save = p_;
                p_ += 2;
                const char32_t low = parseHex4();
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                p_ = save;
            }
            return REPLACEMENT_CHARACTER;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) return REPLACEMENT_CHARACTER;
        return unit;
    }

    char32_t parseHex4() {
        if (end_ - p_ < 4) fail("truncated \\u escape");
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(*p_);
            if (h < 0) fail("invalid \\u escape");
            v = v << 4 | static_cast<char32_t>(h);
            ++p_;
        }
        return v;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    bool strict_;
    std::vector<uint32_t> childCounts_;
    size_t opened_ = 0;  // containers opened so far
    std::string scratch_;
};

JsonValue JsonReader::parse(std::string_view text) {
    return Parser(text, false).parseDocument();
}

JsonValue JsonReader::parseStrict(std::string_view text) {
    return Parser(text, true).parseDocument();
}

}  // namespace cartavo::util
