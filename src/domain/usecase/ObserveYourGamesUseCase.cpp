#include "domain/usecase/ObserveYourGamesUseCase.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "util/concurrent/Combine.h"

namespace cartavo::domain {
namespace {

std::string identity(GameCatalogRepository& catalog, const std::string& platformKey,
                     std::string_view title) {
    return platformKey + "/" + catalog.titleKey(title);
}

// Console keys in the order first met, with their counts.
class ConsoleCounts {
public:
    void add(const std::string& key, int64_t count) {
        const auto it = std::find_if(counts_.begin(), counts_.end(),
                                     [&](const auto& entry) { return entry.first == key; });
        if (it == counts_.end()) {
            counts_.emplace_back(key, count);
        } else {
            it->second += count;
        }
    }
    // Highest count first; equal counts keep the order first met.
    [[nodiscard]] std::vector<std::string> ranked() && {
        std::stable_sort(counts_.begin(), counts_.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<std::string> keys;
        keys.reserve(counts_.size());
        for (auto& entry : counts_) keys.push_back(std::move(entry.first));
        return keys;
    }

private:
    std::vector<std::pair<std::string, int64_t>> counts_;
};

YourGames yourGames(GameCatalogRepository& catalog, const std::vector<OwnedItem>& items,
                    const std::vector<ScannedGame>& scans) {
    ConsoleCounts consoles;
    YourGames games;
    for (const OwnedItem& item : items) {
        const std::optional<std::string> key =
            item.platformKey ? item.platformKey : catalog.platformKey(item.platform);
        if (!key) continue;
        consoles.add(*key, item.quantity);
        auto [it, inserted] = games.owned.try_emplace(identity(catalog, *key, item.title), item);
        if (!inserted && !it->second.scannedGameId && item.scannedGameId) it->second = item;
    }
    for (const ScannedGame& scan : scans) {
        if (const auto key = catalog.platformKey(scan.recognizedGame.platform))
            consoles.add(*key, 1);
    }
    games.consoles = std::move(consoles).ranked();
    return games;
}

}  // namespace

util::Flow<YourGames> ObserveYourGamesUseCase::invoke() const {
    // The catalog lives for the process; the stream may outlive this use case.
    GameCatalogRepository* catalog = &catalog_;
    return util::combine(
        ownedItems_.observeAll(), history_.observeAll(),
        [catalog](const std::vector<OwnedItem>& items, const std::vector<ScannedGame>& scans) {
            return yourGames(*catalog, items, scans);
        });
}

std::string ObserveYourGamesUseCase::gameId(const LookupResult& result) const {
    return identity(catalog_, result.platformKey, result.title);
}

}  // namespace cartavo::domain
