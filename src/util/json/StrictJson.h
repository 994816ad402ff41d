#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "util/TypeTraits.h"
#include "util/json/JsonCodec.h"
#include "util/json/JsonException.h"
#include "util/json/JsonReader.h"
#include "util/json/JsonValue.h"

namespace cartavo::util {

/// The strict reading that documents need which must come back exactly as they were written
/// (the backup document), over the same records (`jsonFields`) and writer as AppJson. It refuses
/// what AppJson forgives: bare words (every text in quotes; numbers, true and false as JSON
/// writes them), a text where a number or Boolean belongs, a number or Boolean where a text
/// belongs, null in a member that cannot hold none (a defaulted member does not take its default
/// for null), and an enumeration text the enumeration does not declare. Keys a record does not
/// declare are still skipped, their values checked for syntax only. The syntax is JSON's own
/// (JsonReader::parseStrict): quoted keys, no raw control character in a text.
///
/// Stateless and safe from any thread. Every failure is a JsonException naming the place.
struct StrictJson {
    template <class T>
    static T decode(std::string_view text);

    /// The document's value, read by the strict syntax, for a caller that decodes several
    /// records from one reading.
    static JsonValue parse(std::string_view text) { return JsonReader::parseStrict(text); }
    /// T from a value `parse` gave; its texts are taken over, so the value is spent.
    template <class T>
    static T decodeValue(JsonValue&& value);
    /// T from a value `parse` gave, which stays as it was.
    template <class T>
    static T decodeValue(const JsonValue& value);
};

namespace json::strict {

/// JSON's number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, the fraction and
/// exponent only when `integer` is false.
[[nodiscard]] inline bool isNumber(std::string_view t, bool integer) noexcept {
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (!integer && i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (!integer && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

/// Every bare token in `v` is a JSON number, true or false.
inline void checkSyntax(const JsonValue& v, const detail::Path& path) {
    switch (v.kind()) {
        case JsonValue::Kind::Literal:
            if (v.text() != "true" && v.text() != "false" && !isNumber(v.text(), false)) {
                detail::fail(path, "unquoted text '" + v.text() + "'");
            }
            return;
        case JsonValue::Kind::Array:
            for (size_t i = 0; i < v.items().size(); ++i) {
                checkSyntax(v.items()[i], detail::Path{&path, {}, i, true});
            }
            return;
        case JsonValue::Kind::Object:
            for (const auto& member : v.members()) {
                checkSyntax(member.value, detail::Path{&path, member.key, 0, false});
            }
            return;
        default: return;
    }
}

template <class T>
void check(const JsonValue& v, const detail::Path& path) {
    if constexpr (IsOptional<T>::value) {
        if (!v.isNull()) check<typename T::value_type>(v, path);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        checkSyntax(v, path);
    } else {
        if (v.isNull()) detail::fail(path, "null for a member that cannot be null");
        if constexpr (std::is_same_v<T, std::string>) {
            if (!v.isString()) detail::fail(path, "expected a quoted text");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (v.isString() || !v.isPrimitive() || (v.text() != "true" && v.text() != "false")) {
                detail::fail(path, "expected true or false");
            }
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (v.isString() || !v.isPrimitive() || !isNumber(v.text(), std::is_integral_v<T>)) {
                detail::fail(path,
                             std::is_integral_v<T> ? "expected an integer" : "expected a number");
            }
        } else if constexpr (Enum<T>) {
            if (!v.isString()) detail::fail(path, "expected a quoted text");
            bool declared = false;
            for (const auto& entry : jsonEnumNames(JsonTag<T>{}))
                declared |= entry.name == v.text();
            if (!declared) detail::fail(path, "unknown enumeration text '" + v.text() + "'");
        } else if constexpr (IsVector<T>::value) {
            if (!v.isArray()) detail::fail(path, "expected an array");
            for (size_t i = 0; i < v.items().size(); ++i) {
                check<typename T::value_type>(v.items()[i], detail::Path{&path, {}, i, true});
            }
        } else if constexpr (Record<T>) {
            if (!v.isObject()) detail::fail(path, "expected an object");
            constexpr auto fs = jsonFields(JsonTag<T>{});
            for (const auto& member : v.members()) {
                const detail::Path memberPath{&path, member.key, 0, false};
                const bool declared = std::apply(
                    [&](const auto&... f) {
                        // The first field of that key, as the decoder takes it.
                        return (
                            (f.key == member.key
                             && (check<
                                     std::remove_cvref_t<decltype(std::declval<T>().*(f.member))>>(
                                     member.value, memberPath),
                                 true))
                            || ...);
                    },
                    fs);
                if (!declared) checkSyntax(member.value, memberPath);
            }
        } else {
            static_assert(Record<T>, "type has no JSON form: declare jsonFields or jsonEnumNames");
        }
    }
}

}  // namespace json::strict

template <class T>
T StrictJson::decode(std::string_view text) {
    return decodeValue<T>(parse(text));
}

template <class T>
T StrictJson::decodeValue(JsonValue&& value) {
    json::strict::check<T>(value, json::detail::Path{});
    return json::detail::decode<T, JsonValue>(value, json::detail::Path{});
}

template <class T>
T StrictJson::decodeValue(const JsonValue& value) {
    json::strict::check<T>(value, json::detail::Path{});
    return json::detail::decode<T, const JsonValue>(value, json::detail::Path{});
}

}  // namespace cartavo::util
