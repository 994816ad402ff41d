#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/TypeTraits.h"

namespace cartavo::util {

// The text forms records, lists and numbers have in logs, tests and stored texts:
//   a record   Name(a=1, b=x, c=null)
//   a list     [a, b]
//   a Float    0.4, 1.0, 1.0E10, 1.0E-5, NaN, Infinity
// Floats and doubles use the shortest digits that read back to the same value, in plain decimal
// from 0.001 up to below 10 000 000 and in scientific form outside.

[[nodiscard]] std::string floatText(float value);
[[nodiscard]] std::string doubleText(double value);

template <class T>
concept HasToString = requires(const T& v) {
    { toString(v) } -> std::convertible_to<std::string>;
};

/// The text form of one value: texts as they are, numbers and Booleans as above, none as "null",
/// lists in brackets, and any type with a `toString` found by argument-dependent lookup (records,
/// enums) through it.
template <class T>
std::string textOf(const T& value);

template <class T>
std::string textOf(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        return floatText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return doubleText(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? textOf(*value) : std::string("null");
    } else if constexpr (IsVector<T>::value) {
        std::string out = "[";
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ", ";
            first = false;
            out += textOf(item);
        }
        out += ']';
        return out;
    } else {
        static_assert(HasToString<T>, "no text form: declare toString(const T&) beside the type");
        return toString(value);
    }
}

/// Builds "Name(a=1, b=x)" member by member.
class RecordText {
public:
    explicit RecordText(std::string_view name) : text_(name) { text_ += '('; }

    template <class T>
    RecordText& add(std::string_view member, const T& value) {
        if (!first_) text_ += ", ";
        first_ = false;
        text_ += member;
        text_ += '=';
        text_ += textOf(value);
        return *this;
    }

    [[nodiscard]] std::string str() const { return text_ + ')'; }

private:
    std::string text_;
    bool first_ = true;
};

}  // namespace cartavo::util
