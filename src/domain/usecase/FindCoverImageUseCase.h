#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "domain/model/RecognizedGame.h"
#include "domain/repository/GameCatalogRepository.h"

namespace cartavo::domain {

/// The cover image identifier of a recognised game, remembered for the life of the instance (the
/// composition root keeps one for the process). Games whose trimmed, lower-cased platform and
/// title agree share one entry. Only answers of the catalog are remembered, found or not; a
/// failed look-up is asked again next time.
///
/// Thread contract: every member may be called from any thread; invoke blocks while the catalog
/// is asked (never on the UI thread) and is cancellable. Not copyable.
class FindCoverImageUseCase {
public:
    explicit FindCoverImageUseCase(GameCatalogRepository& repository) : repository_(repository) {}
    FindCoverImageUseCase(const FindCoverImageUseCase&) = delete;
    FindCoverImageUseCase& operator=(const FindCoverImageUseCase&) = delete;

    /// What the memory holds for the game; none both when it was never looked up and when the
    /// catalog had no cover for it. Returns at once.
    [[nodiscard]] std::optional<std::string> remembered(const RecognizedGame& game) const;
    /// The remembered cover, or the catalog's best match's cover, which is then remembered (a
    /// miss included). A failure of the catalog gives none and is not remembered.
    [[nodiscard]] std::optional<std::string> invoke(const RecognizedGame& game);

private:
    [[nodiscard]] static std::string keyOf(const RecognizedGame& game);

    GameCatalogRepository& repository_;
    mutable std::mutex mutex_;
    std::map<std::string, std::optional<std::string>> memory_;
};

}  // namespace cartavo::domain
