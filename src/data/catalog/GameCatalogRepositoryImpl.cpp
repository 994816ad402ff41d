#include "data/catalog/GameCatalogRepositoryImpl.h"

#include <algorithm>
#include <stdexcept>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/CatalogLookup.h"
#include "data/catalog/CatalogTitleNormalizer.h"
#include "data/catalog/PlatformAlias.h"

namespace cartavo::data {

GameCatalogRepositoryImpl::GameCatalogRepositoryImpl(CatalogDataSource& dataSource,
                                                     std::function<domain::Market()> currentMarket)
    : dataSource_(dataSource), currentMarket_(std::move(currentMarket)) {}

std::string GameCatalogRepositoryImpl::defaultRegion() const {
    const domain::Market market = currentMarket_();
    return PlatformAlias::regionKey(domain::properties(market).homeRegion).value_or("usa");
}

std::optional<domain::CatalogGame> GameCatalogRepositoryImpl::findBestMatch(
    const domain::RecognizedGame& recognized) {
    const auto resolved = PlatformAlias::resolve(recognized.platform);
    if (!resolved) return std::nullopt;
    const std::vector<std::string> titleKeys = CatalogTitleNormalizer::spellings(recognized.title);
    if (titleKeys.empty()) return std::nullopt;
    std::optional<std::string> region =
        recognized.region ? PlatformAlias::regionKey(*recognized.region) : std::nullopt;
    if (!region) region = resolved->preferredRegion;
    if (!region) region = defaultRegion();
    for (const std::string& key : PlatformAlias::searchKeys(resolved->key)) {
        for (const std::string& titleKey : titleKeys) {
            if (auto found = dataSource_.findByPlatformAndTitle(key, titleKey, region))
                return found;
        }
    }
    return std::nullopt;
}

std::vector<GameCatalogRepositoryImpl::Platform> GameCatalogRepositoryImpl::listPlatforms() {
    std::vector<Platform> platforms = dataSource_.distinctPlatforms();
    std::stable_sort(platforms.begin(), platforms.end(), [](const Platform& a, const Platform& b) {
        return CatalogLookup::platformOrder(a.first) < CatalogLookup::platformOrder(b.first);
    });
    return platforms;
}

std::optional<std::string> GameCatalogRepositoryImpl::regionLabel(std::string_view region) {
    if (region == "usa" || region.starts_with("usa-") || region == "canada") return "NTSC-U";
    if (region == "japan") return "NTSC-J";
    if (region.starts_with("europe")) return "PAL";
    if (CatalogLookup::otherRegions().contains(region)) return "PAL";
    return std::nullopt;
}

std::vector<domain::LookupResult> GameCatalogRepositoryImpl::lookUp(
    const std::string& query, const std::optional<std::string>& platform, int32_t limit) {
    const CatalogLookup::Query parsed = CatalogLookup::query(query);
    if (parsed.words.empty()) return {};
    std::vector<domain::CatalogGame> rows =
        dataSource_.searchTitles(parsed, defaultRegion(), platform, SEARCH_ROWS);
    if (limit < 0) throw std::invalid_argument("lookUp: the limit must not be negative");

    // Each row's key is worked out once; the stable sort keeps the search's order on ties.
    const CatalogLookup::Ranking ranking = CatalogLookup::rank(query);
    std::vector<std::pair<CatalogLookup::Ranking::Key, size_t>> keyed;
    keyed.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keyed.emplace_back(ranking.keyOf(rows[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<domain::LookupResult> results;
    const size_t count = std::min(keyed.size(), static_cast<size_t>(limit));
    results.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        domain::CatalogGame& row = rows[keyed[i].second];
        results.push_back({
            .title = std::move(row.title),
            .platformKey = std::move(row.platform),
            .platformName = std::move(row.platformDisplay),
            .releaseYear = row.releaseYear,
            .region = regionLabel(row.region),
            .igdbId = row.igdbId,
            .coverImageId = std::move(row.igdbCoverImageId),
        });
    }
    return results;
}

std::optional<std::string> GameCatalogRepositoryImpl::platformKey(std::string_view name) {
    auto resolved = PlatformAlias::resolve(name);
    if (!resolved) return std::nullopt;
    return std::move(resolved->key);
}

std::vector<domain::CatalogGame> GameCatalogRepositoryImpl::searchByWords(
    const std::vector<std::string>& words, const std::optional<std::string>& platform,
    int32_t limit) {
    return dataSource_.searchByWords(words, defaultRegion(), platform, limit);
}

std::string GameCatalogRepositoryImpl::titleKey(std::string_view title) {
    std::vector<std::string> keys = CatalogTitleNormalizer::spellings(title);
    return keys.empty() ? std::string() : std::move(keys.front());
}

}  // namespace cartavo::data
