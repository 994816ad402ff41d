#pragma once

#include <string>

#include "domain/model/LookupResult.h"
#include "domain/repository/GameCatalogRepository.h"
#include "domain/repository/OwnedRepository.h"
#include "domain/repository/ScannedGameRepository.h"
#include "domain/usecase/YourGames.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// The consoles the user owns or scans most (an owned item counts its quantity, a scan 1) and
/// one owned item per game identity, for title search to mark hits the user owns. An owned item
/// whose console has no catalog key is left out; of items of one identity the first is kept,
/// unless a later one links to a scan and the kept one does not.
///
/// invoke returns at once; the stream combines the owned items and the scans and ends with a
/// failure of either. gameId is a plain call.
class ObserveYourGamesUseCase {
public:
    ObserveYourGamesUseCase(OwnedRepository& ownedItems, ScannedGameRepository& history,
                            GameCatalogRepository& catalog)
        : ownedItems_(ownedItems), history_(history), catalog_(catalog) {}

    [[nodiscard]] util::Flow<YourGames> invoke() const;
    /// The game identity of a search hit: its platform key, "/", the catalog's title key.
    [[nodiscard]] std::string gameId(const LookupResult& result) const;

private:
    OwnedRepository& ownedItems_;
    ScannedGameRepository& history_;
    GameCatalogRepository& catalog_;
};

}  // namespace cartavo::domain
