#include "util/json/JsonReader.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "util/json/JsonException.h"
#include "util/text/Utf8.h"

namespace cartavo::util {
namespace {

constexpr bool isSpace(char c) noexcept {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Characters that end a bare token.
constexpr bool isDelimiter(char c) noexcept {
    switch (c) {
        case ' ':
        case '\n':
        case '\r':
        case '\t':
        case ',':
        case ':':
        case '{':
        case '}':
        case '[':
        case ']':
        case '"': return true;
        default: return false;
    }
}

// Texts are kept as well-formed UTF-8: each byte that is not part of it becomes U+FFFD, as the
// text helpers count it, so nothing read can be written back invalid.
std::string repairedUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t pos = 0; pos < text.size();) appendUtf8(out, decodeUtf8(text, pos));
    return out;
}

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    JsonValue parseDocument() {
        // Servers now and then send one; it is no part of the value.
        if (s_.starts_with(BYTE_ORDER_MARK)) pos_ = BYTE_ORDER_MARK.size();
        JsonValue v = parseValue(0);
        skipSpace();
        if (pos_ != s_.size()) fail("unexpected text after the JSON value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw JsonException("Unexpected JSON token at offset " + std::to_string(pos_) + ": "
                            + what);
    }

    void skipSpace() noexcept {
        while (pos_ < s_.size() && isSpace(s_[pos_])) ++pos_;
    }

    JsonValue parseValue(int depth) {
        skipSpace();
        if (pos_ >= s_.size()) fail("unexpected end of the input");
        switch (s_[pos_]) {
            case '{': return parseObject(depth + 1);
            case '[': return parseArray(depth + 1);
            case '"': return JsonValue::string(parseString());
            case ',':
            case ':':
            case '}':
            case ']': fail(std::string("unexpected '") + s_[pos_] + "'");
            default: {
                std::string_view token = parseToken();
                if (token == "null") return JsonValue();
                return JsonValue::literal(repairedUtf8(token));
            }
        }
    }

    std::string_view parseToken() noexcept {
        const size_t start = pos_;
        while (pos_ < s_.size() && !isDelimiter(s_[pos_])) ++pos_;
        return s_.substr(start, pos_ - start);
    }

    void enter(int depth) const {
        if (depth > JsonReader::MAX_DEPTH) {
            fail("nested deeper than " + std::to_string(JsonReader::MAX_DEPTH) + " levels");
        }
    }

    // Children are gathered on stacks shared by every level and moved into a vector of the exact
    // size at the end, so no vector grows element by element.
    JsonValue parseObject(int depth) {
        enter(depth);
        ++pos_;  // '{'
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return JsonValue::object();
        }
        const size_t base = members_.size();
        for (;;) {
            skipSpace();
            if (pos_ >= s_.size()) fail("unterminated object");
            std::string key;
            if (s_[pos_] == '"') {
                key = parseString();
            } else if (!isDelimiter(s_[pos_])) {
                key = repairedUtf8(parseToken());
            } else {
                fail("expected a key");
            }
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') fail("expected ':'");
            ++pos_;
            JsonValue value = parseValue(depth);
            members_.push_back(JsonMember{std::move(key), std::move(value)});
            skipSpace();
            if (pos_ >= s_.size()) fail("unterminated object");
            if (s_[pos_] == ',') {
                ++pos_;
                skipSpace();
                if (pos_ < s_.size() && s_[pos_] == '}') fail("trailing comma");
                continue;
            }
            if (s_[pos_] == '}') {
                ++pos_;
                return JsonValue::object(takeFrom(members_, base));
            }
            fail("expected ',' or '}'");
        }
    }

    JsonValue parseArray(int depth) {
        enter(depth);
        ++pos_;  // '['
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return JsonValue::array();
        }
        const size_t base = items_.size();
        for (;;) {
            items_.push_back(parseValue(depth));
            skipSpace();
            if (pos_ >= s_.size()) fail("unterminated array");
            if (s_[pos_] == ',') {
                ++pos_;
                skipSpace();
                if (pos_ < s_.size() && s_[pos_] == ']') fail("trailing comma");
                continue;
            }
            if (s_[pos_] == ']') {
                ++pos_;
                return JsonValue::array(takeFrom(items_, base));
            }
            fail("expected ',' or ']'");
        }
    }

    template <class T>
    static std::vector<T> takeFrom(std::vector<T>& stack, size_t base) {
        std::vector<T> out(std::make_move_iterator(stack.begin() + static_cast<ptrdiff_t>(base)),
                           std::make_move_iterator(stack.end()));
        stack.resize(base);
        return out;
    }

    std::string parseString() {
        ++pos_;  // opening quote
        const char* begin = s_.data() + pos_;
        const char* end = s_.data() + s_.size();
        const auto* quote = static_cast<const char*>(std::memchr(begin, '"', end - begin));
        if (quote == nullptr) {
            pos_ = s_.size();
            fail("unterminated string");
        }
        if (std::memchr(begin, '\\', quote - begin) == nullptr) {
            pos_ = static_cast<size_t>(quote - s_.data()) + 1;
            return repairedUtf8(std::string_view(begin, static_cast<size_t>(quote - begin)));
        }
        std::string out;
        for (;;) {
            const size_t start = pos_;
            while (pos_ < s_.size() && s_[pos_] != '"' && s_[pos_] != '\\') ++pos_;
            out.append(s_.data() + start, pos_ - start);
            if (pos_ >= s_.size()) fail("unterminated string");
            if (s_[pos_] == '"') {
                ++pos_;
                return repairedUtf8(out);
            }
            ++pos_;  // backslash
            if (pos_ >= s_.size()) fail("unterminated string");
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': appendUtf8(out, parseUnicodeEscape()); break;
                default: --pos_; fail(std::string("invalid escape '\\") + e + "'");
            }
        }
    }

    // After "\u": four hex digits, and a second escape when they are a high surrogate. A lone
    // surrogate cannot be written in UTF-8 and becomes U+FFFD.
    char32_t parseUnicodeEscape() {
        const char32_t unit = parseHex4();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (pos_ + 6 <= s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
                const size_t save = pos_;
                pos_ += 2;
                const char32_t low = parseHex4();
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                pos_ = save;
            }
            return REPLACEMENT_CHARACTER;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) return REPLACEMENT_CHARACTER;
        return unit;
    }

    char32_t parseHex4() {
        if (pos_ + 4 > s_.size()) fail("truncated \\u escape");
        char32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hexValue(s_[pos_]);
            if (h < 0) fail("invalid \\u escape");
            v = v << 4 | static_cast<char32_t>(h);
            ++pos_;
        }
        return v;
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
};

}  // namespace

JsonValue JsonReader::parse(std::string_view text) {
    return Parser(text).parseDocument();
}

}  // namespace cartavo::util
