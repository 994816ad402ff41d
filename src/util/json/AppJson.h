#pragma once

#include <string>
#include <string_view>

#include "util/json/JsonCodec.h"
#include "util/json/JsonException.h"
#include "util/json/JsonReader.h"
#include "util/json/JsonValue.h"
#include "util/json/JsonWriter.h"

namespace cartavo::util {

/// The one JSON configuration of the system, for every wire record and for the JSON kept in the
/// database: lenient reading (unquoted keys and texts, Booleans and numbers in quotes), keys a
/// record does not declare skipped, null or an unknown enumeration text read as the member's
/// default, missing nullable members read as none; compact writing that leaves out none and
/// defaults. Records state their members with `jsonFields` (see JsonCodec.h).
///
/// Stateless and safe from any thread. Every failure is a JsonException.
struct AppJson {
    static JsonValue parse(std::string_view text) { return JsonReader::parse(text); }
    static std::string write(const JsonValue& value) { return JsonWriter::write(value); }

    template <class T>
    static T decode(std::string_view text) {
        JsonValue document = parse(text);
        return json::detail::decode<T, JsonValue>(document, json::detail::Path{});
    }

    template <class T>
    static T decodeValue(const JsonValue& value) {
        return json::detail::decode<T, const JsonValue>(value, json::detail::Path{});
    }

    template <class T>
    static std::string encode(const T& value) {
        std::string out;
        json::detail::encode(out, value);
        return out;
    }

    /// The value written and read back as a JsonValue, for callers that build documents.
    template <class T>
    static JsonValue toValue(const T& value) {
        return parse(encode(value));
    }
};

}  // namespace cartavo::util
