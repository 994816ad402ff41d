#include "domain/usecase/PriceLookupResultUseCase.h"

#include "domain/usecase/TypedGame.h"

namespace cartavo::domain {

int64_t PriceLookupResultUseCase::invoke(const LookupResult& result) const {
    return history_.saveTyped(RecognizedGame{.title = result.title,
                                             .platform = result.platformName,
                                             .region = result.region,
                                             .releaseYear = result.releaseYear,
                                             .confidence = USER_ENTERED_CONFIDENCE});
}

}  // namespace cartavo::domain
