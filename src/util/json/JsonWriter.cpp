#include "util/json/JsonWriter.h"

#include "util/text/Utf8.h"

namespace cartavo::util {
namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The number grammar of RFC 8259.
bool isJsonNumber(std::string_view s) noexcept {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (i >= s.size()) return false;
    if (s[i] == '0') {
        ++i;
    } else if (isDigit(s[i])) {
        while (i < s.size() && isDigit(s[i])) ++i;
    } else {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (i >= s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i == s.size();
}

}  // namespace

void JsonWriter::appendString(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // JSON is UTF-8: a byte that is not part of it goes out as U+FFFD.
            size_t next = i;
            if (decodeUtf8(text, next) == REPLACEMENT_CHARACTER && next == i + 1) {
                out.append(text.data() + start, i - start);
                out += "\uFFFD";
                start = i + 1;
            }
            i = next - 1;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += HEX[c >> 4];
                out += HEX[c & 0xF];
        }
    }
    out.append(text.data() + start, text.size() - start);
    out += '"';
}

void JsonWriter::appendLiteral(std::string& out, std::string_view text) {
    if (text == "true" || text == "false" || isJsonNumber(text)) {
        out += text;
    } else {
        appendString(out, text);
    }
}

void JsonWriter::append(std::string& out, const JsonValue& value) {
    switch (value.kind()) {
        case JsonValue::Kind::Null: out += "null"; return;
        case JsonValue::Kind::Literal: appendLiteral(out, value.text()); return;
        case JsonValue::Kind::String: appendString(out, value.text()); return;
        case JsonValue::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : value.items()) {
                if (!first) out += ',';
                first = false;
                append(out, item);
            }
            out += ']';
            return;
        }
        case JsonValue::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& m : value.members()) {
                if (!first) out += ',';
                first = false;
                appendString(out, m.key);
                out += ':';
                append(out, m.value);
            }
            out += '}';
            return;
        }
    }
}

std::string JsonWriter::write(const JsonValue& value) {
    std::string out;
    append(out, value);
    return out;
}

}  // namespace cartavo::util
