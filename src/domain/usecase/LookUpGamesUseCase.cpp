#include "domain/usecase/LookUpGamesUseCase.h"

#include "util/text/Unicode.h"

namespace cartavo::domain {

std::vector<LookupResult> LookUpGamesUseCase::invoke(std::string_view query,
                                                     const std::optional<std::string>& platformKey,
                                                     int32_t limit) const {
    const std::string_view trimmed = util::trim(query);
    if (trimmed.empty()) return {};
    return catalog_.lookUp(std::string(trimmed), platformKey, limit);
}

}  // namespace cartavo::domain
