#include "presentation/components/SuggestionSource.h"

#include "util/concurrent/Cancelled.h"

namespace cartavo::presentation {

SuggestionSource::LookUp SuggestionSource::fromCatalog(
    std::shared_ptr<const domain::LookUpGamesUseCase> games) {
    return [games = std::move(games)](const std::string& title) {
        return util::orFallback([&] { return games->invoke(title, std::nullopt, 5); },
                                std::vector<domain::LookupResult>{});
    };
}

}  // namespace cartavo::presentation
