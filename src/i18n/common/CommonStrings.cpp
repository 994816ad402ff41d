/*
 * Gives the language setting its choice labels, the same in each language except for the entry
 * that follows the system.
 */
#include "i18n/common/CommonStrings.h"

namespace cartavo::i18n {

std::string CommonStrings::languageName(domain::AppLanguage language) const {
    // Each language is named in itself, whichever language asks.
    static constexpr std::array<std::string_view, 6> OWN_NAMES{"",         "English",  "Deutsch",
                                                               "Français", "Italiano", "Español"};
    // Values outside the enum are caught here too, before they could pick a row.
    if (language == domain::AppLanguage::SYSTEM || !domain::isEntry(language)) {
        return std::string(systemDefault());
    }
    return std::string(domain::rowOf(OWN_NAMES, language));
}

}  // namespace cartavo::i18n
