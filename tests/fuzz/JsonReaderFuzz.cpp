// libFuzzer target for the JSON reader and the record codec. Beyond "no crash, no sanitizer
// report": every accepted text reads as well-formed UTF-8 with its containers at their exact size,
// what is written reads back as the same text, a decoded record encodes to a text that decodes
// and encodes to itself, and a strict JSON text that RapidJSON accepts is accepted too and read
// as the same document.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "util/json/AppJson.h"
#include "util/text/Utf8.h"

namespace fuzz {

using cartavo::util::JsonTag;
namespace json = cartavo::util::json;

enum class Grade { LOOSE, CIB, NEW };
constexpr std::array<json::EnumName<Grade>, 3> GRADE_NAMES{{
    {Grade::LOOSE, "LOOSE"},
    {Grade::CIB, "CIB"},
    {Grade::NEW, "NEW"},
}};
constexpr const auto& jsonEnumNames(JsonTag<Grade>) {
    return GRADE_NAMES;
}

struct Part {
    std::string name;
    std::optional<int32_t> year;
    bool operator==(const Part&) const = default;  // the codec leaves out defaults
};
constexpr auto jsonFields(JsonTag<Part>) {
    return json::fields(json::required("name", &Part::name), json::field("year", &Part::year));
}

// A member of each kind the codec reads.
struct Sample {
    std::string title;
    uint64_t id = 0;
    int64_t cents = 0;
    uint8_t count = 0;
    double rate = 0.0;
    float confidence = 0.0f;
    bool sold = false;
    Grade grade = Grade::LOOSE;
    std::optional<Grade> graded;
    std::vector<std::string> tags;
    std::vector<Part> parts;
    std::optional<cartavo::util::JsonValue> extra;
    bool operator==(const Sample&) const = default;
};
constexpr auto jsonFields(JsonTag<Sample>) {
    using R = Sample;
    return json::fields(json::field("title", &R::title), json::field("id", &R::id),
                        json::field("cents", &R::cents), json::field("count", &R::count),
                        json::field("rate", &R::rate), json::field("confidence", &R::confidence),
                        json::field("sold", &R::sold), json::field("grade", &R::grade),
                        json::field("graded", &R::graded), json::field("tags", &R::tags),
                        json::field("parts", &R::parts), json::field("extra", &R::extra));
}

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

void check(const cartavo::util::JsonValue& v) {
    using cartavo::util::isValidUtf8;
    if (v.isPrimitive() && !isValidUtf8(v.text())) broken("a text is not UTF-8");
    if (v.isArray()) {
        if (v.items().capacity() != v.items().size()) broken("an array with spare room");
        for (const auto& item : v.items()) check(item);
    }
    if (v.isObject()) {
        if (v.members().capacity() != v.members().size()) broken("an object with spare room");
        for (const auto& member : v.members()) {
            if (!isValidUtf8(member.key)) broken("a key is not UTF-8");
            check(member.value);
        }
    }
}

using Rapid = rapidjson::GenericValue<rapidjson::UTF8<>>;

bool sameDocument(const cartavo::util::JsonValue& ours, const Rapid& theirs) {
    using Kind = cartavo::util::JsonValue::Kind;
    switch (ours.kind()) {
        case Kind::Null: return theirs.IsNull();
        case Kind::Literal:
            // RapidJSON hands numbers over as their text, as ours keep them.
            if (theirs.IsBool()) return ours.text() == (theirs.GetBool() ? "true" : "false");
            [[fallthrough]];
        case Kind::String: {
            if (!theirs.IsString()) return false;
            const std::string_view text(theirs.GetString(), theirs.GetStringLength());
            // RapidJSON writes an escaped lone low surrogate out as invalid UTF-8 (keys too);
            // ours is U+FFFD.
            return ours.text() == text || !cartavo::util::isValidUtf8(text);
        }
        case Kind::Array: {
            if (!theirs.IsArray() || theirs.Size() != ours.items().size()) return false;
            for (rapidjson::SizeType i = 0; i < theirs.Size(); ++i) {
                if (!sameDocument(ours.items()[i], theirs[i])) return false;
            }
            return true;
        }
        case Kind::Object: {
            if (!theirs.IsObject() || theirs.MemberCount() != ours.members().size()) return false;
            size_t i = 0;
            for (auto m = theirs.MemberBegin(); m != theirs.MemberEnd(); ++m, ++i) {
                const auto& member = ours.members()[i];
                const std::string_view key(m->name.GetString(), m->name.GetStringLength());
                if ((member.key != key && cartavo::util::isValidUtf8(key))
                    || !sameDocument(member.value, m->value)) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

// Strict, valid-UTF-8 JSON that RapidJSON reads must read here as the same document.
void compareWithRapidJson(std::string_view text) {
    // RapidJSON takes a NUL byte for the end of its input, and checks UTF-8 only inside texts
    // (it reads "\xBF1" as the number 1).
    if (text.find('\0') != std::string_view::npos || !cartavo::util::isValidUtf8(text)) return;
    rapidjson::Document theirs;
    theirs.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag>(
        text.data(), text.size());
    if (theirs.HasParseError()) return;
    try {
        if (!sameDocument(cartavo::util::AppJson::parse(text), theirs)) {
            broken("read otherwise than RapidJSON reads it");
        }
    } catch (const cartavo::util::JsonException& e) {
        // Deeper nesting than ours allows is the one refusal RapidJSON does not share.
        if (std::string_view(e.what()).find("nested deeper than") == std::string_view::npos) {
            broken("refused a text RapidJSON accepts");
        }
    }
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using cartavo::util::AppJson;
    using cartavo::util::JsonException;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto document = AppJson::parse(text);
        fuzz::check(document);
        const std::string written = AppJson::write(document);
        if (!cartavo::util::isValidUtf8(written)) fuzz::broken("written text is not UTF-8");
        // Bare words go out quoted, so what is written reads back as what was written.
        if (AppJson::write(AppJson::parse(written)) != written)
            fuzz::broken("writing does not settle");
    } catch (const JsonException&) {
        // Malformed input: a clear error is the right answer.
    }
    fuzz::compareWithRapidJson(text);
    try {
        const std::string encoded = AppJson::encode(AppJson::decode<fuzz::Sample>(text));
        if (AppJson::encode(AppJson::decode<fuzz::Sample>(encoded)) != encoded) {
            fuzz::broken("a record does not survive encoding");
        }
    } catch (const JsonException&) {
    }
    return 0;
}
