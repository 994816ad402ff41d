#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace cartavo::domain {

// The shared shape of the domain's enumerations. Each `enum class E` declares beside itself a
// specialisation of EnumTraits<E> with
//   static constexpr std::array<std::string_view, N> names;  // entry names, declaration order
//   static constexpr E DEFAULT;                              // only where a stored choice is read
// The declaration order is the ordinal order: stored choices, sorting and the localised name
// tables rely on it. Everything here is constexpr and safe from any thread.
template <class E>
struct EnumTraits;

template <class E>
concept DomainEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::names;
};

template <class E>
concept DefaultedEnum = DomainEnum<E> && requires {
    { EnumTraits<E>::DEFAULT } -> std::convertible_to<E>;
};

template <DomainEnum E>
inline constexpr size_t enumCount = EnumTraits<E>::names.size();

namespace detail {
template <class E, size_t... I>
constexpr std::array<E, sizeof...(I)> makeEntries(std::index_sequence<I...> /*unused*/) {
    return {static_cast<E>(I)...};
}
}  // namespace detail

/// The entries in declaration order.
template <DomainEnum E>
inline constexpr std::array<E, enumCount<E>> entries =
    detail::makeEntries<E>(std::make_index_sequence<enumCount<E>>{});

/// The default of an enumeration read back from storage (`DEFAULT<Market>` is `Market::US`).
template <DefaultedEnum E>
inline constexpr E DEFAULT = EnumTraits<E>::DEFAULT;

template <DomainEnum E>
[[nodiscard]] constexpr size_t ordinal(E e) noexcept {
    // A negative value made by a cast becomes huge here, so the range check below catches it.
    return static_cast<size_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(e));
}

/// False only for a value made by casting a number that names no entry.
template <DomainEnum E>
[[nodiscard]] constexpr bool isEntry(E e) noexcept {
    return ordinal(e) < enumCount<E>;
}

/// The row of a table indexed by ordinal. A value that is no entry reads the row of the default
/// (or of the first entry), so no cast can make a lookup run past the table.
template <DomainEnum E, class T, size_t N>
[[nodiscard]] constexpr const T& rowOf(const std::array<T, N>& table, E e) noexcept {
    static_assert(N == enumCount<E>, "a table indexed by ordinal has one row per entry");
    if (isEntry(e)) return table[ordinal(e)];
    if constexpr (DefaultedEnum<E>) {
        return table[ordinal(DEFAULT<E>)];
    } else {
        return table[0];
    }
}

/// The entry's name ("US", "LOOSE"); empty for a value that is no entry.
template <DomainEnum E>
[[nodiscard]] constexpr std::string_view nameOf(E e) noexcept {
    return isEntry(e) ? EnumTraits<E>::names[ordinal(e)] : std::string_view();
}

/// The entry whose name equals `name` exactly (case-sensitive), scanning in declaration order.
template <DomainEnum E>
[[nodiscard]] constexpr std::optional<E> entryNamed(std::optional<std::string_view> name) noexcept {
    if (!name) return std::nullopt;
    for (E e : entries<E>) {
        if (nameOf(e) == *name) return e;
    }
    return std::nullopt;
}

/// Reads a stored choice back: the entry of that exact name, otherwise the default. Never fails.
template <DefaultedEnum E>
[[nodiscard]] constexpr E fromName(std::optional<std::string_view> name) noexcept {
    return entryNamed<E>(name).value_or(DEFAULT<E>);
}

/// The text form of an entry is its name; a value that is no entry shows its number.
template <DomainEnum E>
[[nodiscard]] std::string toString(E e) {
    if (!isEntry(e)) return "#" + std::to_string(static_cast<std::underlying_type_t<E>>(e));
    return std::string(nameOf(e));
}

}  // namespace cartavo::domain
