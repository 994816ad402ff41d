#include "domain/model/AppLanguage.h"

#include <string>

#include "util/text/Unicode.h"

namespace cartavo::domain {

AppLanguage resolve(AppLanguage language, std::optional<std::string_view> deviceLanguage) {
    if (language != AppLanguage::SYSTEM) return language;
    if (!deviceLanguage) return AppLanguage::ENGLISH;
    std::string key = util::lowercase(util::trim(*deviceLanguage));
    key = key.substr(0, key.find('-'));
    key = key.substr(0, key.find('_'));
    for (AppLanguage l : entries<AppLanguage>) {
        const auto& code = properties(l).code;
        if (code && *code == key) return l;
    }
    return AppLanguage::ENGLISH;
}

}  // namespace cartavo::domain
