#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// A price source: the price guide or the marketplace listings.
enum class Source : uint8_t { PRICE_CHARTING, EBAY };

template <>
struct EnumTraits<Source> {
    static constexpr std::array<std::string_view, 2> names{"PRICE_CHARTING", "EBAY"};
};

}  // namespace cartavo::domain
