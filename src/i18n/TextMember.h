#pragma once

#include <string_view>

namespace cartavo::i18n {

/// One fixed text of an area, by name, so that every fixed text of every language can be walked
/// (for checks of typography and of texts shared by two members) without listing them again.
template <class Area>
struct TextMember {
    std::string_view name;
    std::string_view (Area::*read)() const noexcept;
};

}  // namespace cartavo::i18n
