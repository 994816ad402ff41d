#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/CatalogGame.h"
#include "domain/model/LabelCode.h"
#include "domain/model/RecognitionResult.h"
#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::data {

/// Proves an answer that needs proof: its title's words show in the label text (exactly, or with
/// a small misspelling) or in a barcode listing title, and no other game of the catalog fits that
/// text as well or better. Also the catalog word search that corroboration shares.
///
/// Threads: keeps no state; any number of calls at once from worker threads. prove and shows
/// block while the catalog is searched. Errors: a failing catalog search counts as no rows; only
/// util::Cancelled (and std::bad_alloc) leave.
class TitleProof {
public:
    /// `catalog` must outlive this.
    explicit TitleProof(domain::GameCatalogRepository& catalog) : catalog_(catalog) {}

    /// The answer with needsProof cleared when its title is shown by the label text or by one of
    /// the barcode listing titles that hold all its title words (tried in order, the first
    /// success ends the search); none when it is not shown.
    [[nodiscard]] std::optional<domain::Identified> prove(
        const domain::Identified& identified, std::string_view labelText,
        const std::optional<domain::LabelCode>& labelCode,
        const std::vector<std::string>& barcodeTitles) const;

    /// Whether `text` shows the game's title (its significant words `titleWords`) better than
    /// any other catalog game does. False at once when the label code names another platform.
    [[nodiscard]] bool shows(std::string_view text,
                             const std::optional<domain::LabelCode>& labelCode,
                             const domain::RecognizedGame& game,
                             const std::vector<std::string>& titleWords) const;

    /// The catalog's releases holding the most of `words`, at most CANDIDATE_LIMIT per search:
    /// one search under each search key of the platform (the Game Boy pair searches both), or
    /// one without platform; concatenated in that order. Failures pass to the caller.
    [[nodiscard]] std::vector<domain::CatalogGame> candidates(
        const std::vector<std::string>& words, const std::optional<std::string>& platformKey) const;

private:
    domain::GameCatalogRepository& catalog_;
};

}  // namespace cartavo::data
