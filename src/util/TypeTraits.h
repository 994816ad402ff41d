#pragma once

#include <optional>
#include <type_traits>
#include <vector>

namespace cartavo::util {

/// Whether T is a std::optional or a std::vector: the text forms and the JSON codec treat both
/// as containers of their element type.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace cartavo::util
