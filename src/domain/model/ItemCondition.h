#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// The condition in which a game is priced and owned. The order is part of the contract: the
/// localised name tables are indexed by ordinal, and the price analysis prefers the lower one.
enum class ItemCondition : uint8_t { LOOSE, CIB, NEW };

template <>
struct EnumTraits<ItemCondition> {
    static constexpr std::array<std::string_view, 3> names{"LOOSE", "CIB", "NEW"};
};

struct ItemConditionProperties {
    /// The fixed English name; what users see comes from the active texts.
    std::string_view label;
};

namespace detail {
inline constexpr std::array<ItemConditionProperties, 3> ITEM_CONDITION_TABLE{{
    {"Loose"},
    {"Complete in box"},
    {"New / sealed"},
}};
}  // namespace detail

[[nodiscard]] constexpr const ItemConditionProperties& properties(ItemCondition c) noexcept {
    return rowOf(detail::ITEM_CONDITION_TABLE, c);
}

}  // namespace cartavo::domain
