#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/repository/GameCatalogRepository.h"
#include "support/CallLog.h"

namespace cartavo::testing {

/// GameCatalogRepository over a few platforms and answers the test sets up. platformKey knows
/// the added platforms by key, display name and extra names (ignoring case and surrounding
/// blanks); titleKey lower-cases and keeps only letters and digits. The searches answer through
/// the functions the test set and refuse (UnexpectedCall) without one. Hooks of `calls()` run
/// before each operation.
class FakeGameCatalogRepository final : public domain::GameCatalogRepository {
public:
    using FindBestMatch =
        std::function<std::optional<domain::CatalogGame>(const domain::RecognizedGame&)>;
    using LookUp = std::function<std::vector<domain::LookupResult>(
        const std::string& query, const std::optional<std::string>& platform, int32_t limit)>;
    using SearchByWords = std::function<std::vector<domain::CatalogGame>(
        const std::vector<std::string>& words, const std::optional<std::string>& platform,
        int32_t limit)>;

    void addPlatform(std::string key, std::string displayName, std::vector<std::string> names = {});
    void answerFindBestMatch(FindBestMatch answer);
    void answerLookUp(LookUp answer);
    void answerSearchByWords(SearchByWords answer);

    std::optional<domain::CatalogGame> findBestMatch(
        const domain::RecognizedGame& recognized) override;
    std::vector<Platform> listPlatforms() override;
    std::vector<domain::LookupResult> lookUp(const std::string& query,
                                             const std::optional<std::string>& platform,
                                             int32_t limit) override;
    std::optional<std::string> platformKey(std::string_view name) override;
    std::vector<domain::CatalogGame> searchByWords(const std::vector<std::string>& words,
                                                   const std::optional<std::string>& platform,
                                                   int32_t limit) override;
    std::string titleKey(std::string_view title) override;

    [[nodiscard]] CallLog& calls() noexcept { return calls_; }

private:
    mutable std::mutex mutex_;
    std::vector<Platform> platforms_;
    /// Lower-cased name to key.
    std::map<std::string, std::string> names_;
    FindBestMatch findBestMatch_;
    LookUp lookUp_;
    SearchByWords searchByWords_;
    CallLog calls_;
};

}  // namespace cartavo::testing
