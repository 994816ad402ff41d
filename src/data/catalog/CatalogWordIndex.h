#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::data {

/// The rules of the `catalog_words` side table (see CatalogSchema), shared by the builder that
/// writes it and the searches that read it, so that the table answers exactly what the
/// statements over `catalog_games` would.
///
/// Threads: pure functions; any thread.
struct CatalogWordIndex {
    /// The distinct words of the title key and the alternative title key, in first-seen order:
    /// every word that a pattern "%-word-%" finds in either key wrapped in hyphens.
    [[nodiscard]] static std::vector<std::string> wordsOf(
        std::string_view titleKey, const std::optional<std::string>& altTitleKey);

    /// How No-Intro names a build that was never sold ("(Beta 2)", "(Proto)", "(Demo)", ...): the
    /// start of its flag. A group's representative is a sold release wherever one matches.
    static constexpr std::array<std::string_view, 7> PRE_RELEASE_FLAGS = {
        "(Beta", "(Proto", "(Demo", "(Sample", "(Kiosk", "(Debug", "(Taikenban"};

    /// Whether a No-Intro name holds one of `PRE_RELEASE_FLAGS` (ASCII letter case ignored, as
    /// SQL's LIKE does).
    [[nodiscard]] static bool isPreRelease(std::string_view noIntroName) noexcept;

    /// The release rank of a row for the region group of `europe` (the European group when the
    /// preferred region is exactly "europe", else the USA group): 0 for the group, 1 for "world",
    /// 2 for other regions, plus 5 for a pre-release build and 10 for a No-Intro name holding
    /// "(Pirate)" or "(Unl)" (ASCII letter case ignored, as SQL's LIKE does).
    [[nodiscard]] static int32_t releaseRank(const std::optional<std::string>& noIntroName,
                                             std::string_view region, bool europe);
};

}  // namespace cartavo::data
