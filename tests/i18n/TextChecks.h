#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "domain/model/AppLanguage.h"
#include "i18n/AppStrings.h"

namespace cartavo::i18n::testing {

/// The bytes of a text in hex ("31 2C 35 E2 80 AF 25"), so that a failed comparison of
/// typography shows which space or dash is wrong.
inline std::string bytesOf(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", c);
        if (!out.empty()) out += ' ';
        out += byte;
    }
    return out;
}

/// The five bundles in the order of the language setting.
inline std::array<const AppStrings*, 5> allBundles() {
    return {&englishStrings(), &germanStrings(), &frenchStrings(), &italianStrings(),
            &spanishStrings()};
}

inline std::string_view nameOf(const AppStrings& bundle) {
    return domain::nameOf(bundle.language());
}

}  // namespace cartavo::i18n::testing
