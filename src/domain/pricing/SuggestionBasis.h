#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "domain/model/Enums.h"

namespace cartavo::domain {

/// Where a suggestion comes from: marketplace listings or the price-guide value.
enum class SuggestionBasis : uint8_t { EBAY_LISTINGS, PRICE_GUIDE };

template <>
struct EnumTraits<SuggestionBasis> {
    static constexpr std::array<std::string_view, 2> names{"EBAY_LISTINGS", "PRICE_GUIDE"};
};

}  // namespace cartavo::domain
