#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/TypeTraits.h"
#include "util/json/JsonException.h"
#include "util/json/JsonValue.h"
#include "util/json/JsonWriter.h"
#include "util/text/TextForm.h"

namespace cartavo::util {

/// Names a type in the customisation points below, found by argument-dependent lookup in the
/// namespace of T.
template <class T>
struct JsonTag {};

// How a record states its JSON members once for reading and writing. Beside the record:
//
//     struct AlternativeRecord {
//         std::string title;
//         std::optional<int32_t> releaseYear;
//         float confidence = 0.0f;
//         bool operator==(const AlternativeRecord&) const = default;
//     };
//     constexpr auto jsonFields(util::JsonTag<AlternativeRecord>) {
//         using R = AlternativeRecord;
//         return util::json::fields(util::json::required("title", &R::title),
//                                   util::json::field("releaseYear", &R::releaseYear),
//                                   util::json::field("confidence", &R::confidence));
//     }
//
// Defaults are the record's default member values. Reading: keys the record does not declare are
// skipped; a missing or null member keeps its default (std::optional members read as none); a
// `required` member that is missing, or null while it cannot hold none, fails. Writing: members
// in declaration order; none is left out, and so is a value equal to its default unless the
// member is `required` or `always`.
//
// An enumeration names its texts with `jsonEnumNames(JsonTag<E>)`, returning a range of
// `json::EnumName<E>`; an unknown text reads as the member's default (a required member fails).
namespace json {

enum class Presence : uint8_t { Required, Defaulted };
enum class WriteRule : uint8_t { UnlessDefault, Always };

template <class R, class M>
struct Field {
    std::string_view key;
    M R::*member;
    Presence presence;
    WriteRule write;
};

template <class R, class M>
constexpr Field<R, M> required(std::string_view key, M R::*member) {
    return {key, member, Presence::Required, WriteRule::Always};
}
template <class R, class M>
constexpr Field<R, M> field(std::string_view key, M R::*member) {
    return {key, member, Presence::Defaulted, WriteRule::UnlessDefault};
}
/// A defaulted member that is written even when it holds its default.
template <class R, class M>
constexpr Field<R, M> always(std::string_view key, M R::*member) {
    return {key, member, Presence::Defaulted, WriteRule::Always};
}
template <class... F>
constexpr std::tuple<F...> fields(F... f) {
    return std::tuple<F...>(f...);
}

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class T>
concept Record = requires {
    jsonFields(JsonTag<T>{});
};
template <class T>
concept Enum = std::is_enum_v<T> && requires {
    jsonEnumNames(JsonTag<T>{});
};

namespace detail {

using util::IsOptional;
using util::IsVector;

/// Where in the document a value stands, for error messages; built only when one is thrown.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;

    [[nodiscard]] std::string str() const {
        std::string out = parent ? parent->str() : "$";
        if (parent == nullptr) return out;
        if (isIndex) return out + "[" + std::to_string(index) + "]";
        return out + "." + std::string(key);
    }
};

[[noreturn]] inline void fail(const Path& path, const std::string& what) {
    throw JsonException(what + " at " + path.str());
}

/// An enumeration text the enumeration does not declare; a defaulted member turns it into its
/// default.
class UnknownEnumText : public JsonException {
public:
    using JsonException::JsonException;
};

template <class R>
const R& defaultsOf() {
    static const R defaults{};
    return defaults;
}

// V is `const JsonValue` when decoding a document the caller keeps, `JsonValue` when the document
// is a temporary whose texts may be moved into the record.
template <class V>
auto& primitiveText(V& v, const Path& path, const char* want) {
    if (!v.isPrimitive()) fail(path, std::string("expected ") + want);
    return v.text();
}

template <class V, class X>
decltype(auto) moveIfOwned(X& x) {
    if constexpr (std::is_const_v<V>) {
        return static_cast<const X&>(x);
    } else {
        return std::move(x);
    }
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

template <class T>
T integerOf(const std::string& t, const Path& path) {
    // Unsigned targets read through uint64_t, so that their upper half is reachable. A minus sign
    // puts any of them out of range, except in "-0".
    using Wide = std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>;
    const bool minusIntoUnsigned = std::is_unsigned_v<T> && !t.empty() && t[0] == '-';
    const char* first = t.data() + (minusIntoUnsigned ? 1 : 0);
    const char* last = t.data() + t.size();
    Wide value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (first == last || end != last
        || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        fail(path, "expected an integer, got '" + t + "'");
    }
    bool inRange = ec == std::errc() && (!minusIntoUnsigned || value == 0);
    if constexpr (!std::is_same_v<T, Wide>) {
        inRange = inRange && std::in_range<T>(value);
    }
    if (!inRange) fail(path, "integer out of range: " + t);
    return static_cast<T>(value);
}

/// For a decimal literal that does not fit a floating-point type: whether it is too small rather
/// than too large, that is whether its first significant digit stands below the units.
inline bool belowTheUnits(std::string_view t) noexcept {
    constexpr int64_t CAP = 1'000'000'000'000'000;  // beyond any double, far from overflow
    size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    int64_t lead = 0;  // power of ten of the first significant digit, before the exponent part
    bool significant = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        if (significant) {
            lead = std::min(lead + 1, CAP);
        } else if (t[i] != '0') {
            significant = true;
        }
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (significant) continue;
            lead = std::max(lead - 1, -CAP);
            significant = t[i] != '0';
        }
    }
    int64_t exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            exponent = std::min(exponent * 10 + (t[i] - '0'), CAP);
        }
        if (negative) exponent = -exponent;
    }
    return lead + exponent < 0;
}

template <class T>
T floatingOf(const std::string& t, const Path& path) {
    T value{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    const bool special = t.find_first_of("nNiI") != std::string::npos;  // nan, inf
    if (t.empty() || special || end != t.data() + t.size()
        || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        fail(path, "expected a number, got '" + t + "'");
    }
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest subnormal the nearest value is zero; above the largest there is none.
        if (!belowTheUnits(t)) fail(path, "number out of range: " + t);
        return t[0] == '-' ? -T{0} : T{0};
    }
    return value;
}

template <class T, class V>
T decode(V& v, const Path& path);

template <class R, class V>
R decodeRecord(V& v, const Path& path);

template <class T, class V>
T decodeNonNull(V& v, const Path& path) {
    if constexpr (std::is_same_v<T, JsonValue>) {
        return moveIfOwned<V>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return moveIfOwned<V>(primitiveText(v, path, "a text"));
    } else if constexpr (std::is_same_v<T, bool>) {
        const std::string& t = primitiveText(v, path, "a Boolean");
        if (equalsIgnoringAsciiCase(t, "true")) return true;
        if (equalsIgnoringAsciiCase(t, "false")) return false;
        fail(path, "expected a Boolean, got '" + t + "'");
    } else if constexpr (std::is_integral_v<T>) {
        return integerOf<T>(primitiveText(v, path, "an integer"), path);
    } else if constexpr (std::is_floating_point_v<T>) {
        return floatingOf<T>(primitiveText(v, path, "a number"), path);
    } else if constexpr (Enum<T>) {
        const std::string& t = primitiveText(v, path, "an enumeration text");
        for (const auto& entry : jsonEnumNames(JsonTag<T>{})) {
            if (entry.name == t) return entry.value;
        }
        throw UnknownEnumText("unknown enumeration text '" + t + "' at " + path.str());
    } else if constexpr (IsVector<T>::value) {
        using Item = typename T::value_type;
        if (!v.isArray()) fail(path, "expected an array");
        T out;
        auto& items = v.items();
        out.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const Path itemPath{&path, {}, i, true};
            if (items[i].isNull() && !IsOptional<Item>::value) fail(itemPath, "null list entry");
            out.push_back(decode<Item, V>(items[i], itemPath));
        }
        return out;
    } else if constexpr (Record<T>) {
        return decodeRecord<T, V>(v, path);
    } else {
        static_assert(Record<T>, "type has no JSON form: declare jsonFields or jsonEnumNames");
    }
}

template <class T, class V>
T decode(V& v, const Path& path) {
    if constexpr (IsOptional<T>::value) {
        if (v.isNull()) return std::nullopt;
        return decodeNonNull<typename T::value_type, V>(v, path);
    } else {
        if (v.isNull()) fail(path, "unexpected null");
        return decodeNonNull<T, V>(v, path);
    }
}

template <class R, class M, class V>
void decodeMember(const Field<R, M>& f, V& v, R& out, const Path& path) {
    if (v.isNull()) {
        if constexpr (IsOptional<M>::value) {
            out.*(f.member) = std::nullopt;
        } else {
            if (f.presence == Presence::Required) fail(path, "null for a required member");
            out.*(f.member) = defaultsOf<R>().*(f.member);
        }
        return;
    }
    try {
        out.*(f.member) = decode<M, V>(v, path);
    } catch (const UnknownEnumText&) {
        if (f.presence == Presence::Required) throw;
        out.*(f.member) = defaultsOf<R>().*(f.member);
    }
}

template <class R, class V>
R decodeRecord(V& v, const Path& path) {
    if (!v.isObject()) fail(path, "expected an object");
    constexpr auto fs = jsonFields(JsonTag<R>{});
    constexpr size_t count = std::tuple_size_v<std::remove_const_t<decltype(fs)>>;
    static_assert(count <= 64, "at most 64 JSON members a record");
    R out = defaultsOf<R>();
    uint64_t seen = 0;
    for (auto& member : v.members()) {
        const Path memberPath{&path, member.key, 0, false};
        [&]<size_t... I>(std::index_sequence<I...>) {
            // First field whose key matches; unknown keys match none and are skipped.
            (void)((std::get<I>(fs).key == member.key
                        ? (decodeMember(std::get<I>(fs), member.value, out, memberPath),
                           seen |= uint64_t{1} << I, true)
                        : false)
                   || ...);
        }
        (std::make_index_sequence<count>{});
    }
    [&]<size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                const auto& f = std::get<I>(fs);
                using M = std::remove_cvref_t<decltype(out.*(f.member))>;
                if (!IsOptional<M>::value && f.presence == Presence::Required
                    && (seen & (uint64_t{1} << I)) == 0) {
                    fail(path, "missing required member '" + std::string(f.key) + "'");
                }
            }(),
            ...);
    }
    (std::make_index_sequence<count>{});
    return out;
}

template <class T>
void encode(std::string& out, const T& value);

template <class R>
void encodeRecord(std::string& out, const R& value) {
    constexpr auto fs = jsonFields(JsonTag<R>{});
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    const auto& m = value.*(f.member);
                    using M = std::remove_cvref_t<decltype(m)>;
                    if constexpr (IsOptional<M>::value) {
                        if (!m) return;
                    }
                    if (f.write == WriteRule::UnlessDefault && m == defaultsOf<R>().*(f.member)) {
                        return;
                    }
                    if (!first) out += ',';
                    first = false;
                    JsonWriter::appendString(out, f.key);
                    out += ':';
                    encode(out, m);
                }(),
                ...);
        },
        fs);
    out += '}';
}

template <class T>
void encode(std::string& out, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (value) {
            encode(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        JsonWriter::append(out, value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        JsonWriter::appendString(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, res.ptr);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value != value || value - value != 0) {  // NaN or infinite
            throw JsonException("a NaN or infinite number has no JSON form");
        }
        out += textOf(value);
    } else if constexpr (Enum<T>) {
        for (const auto& entry : jsonEnumNames(JsonTag<T>{})) {
            if (entry.value == value) {
                JsonWriter::appendString(out, entry.name);
                return;
            }
        }
        throw JsonException("enumeration value without a JSON name");
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            encode(out, item);
        }
        out += ']';
    } else if constexpr (Record<T>) {
        encodeRecord(out, value);
    } else {
        static_assert(Record<T>, "type has no JSON form: declare jsonFields or jsonEnumNames");
    }
}

}  // namespace detail
}  // namespace json
}  // namespace cartavo::util
