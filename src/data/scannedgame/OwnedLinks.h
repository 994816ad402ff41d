#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cartavo::data {

/// What the scan repository needs of the owned items, so that they stay consistent with the
/// scans they came from.
///
/// Threads: every call blocks its caller (any thread but the UI thread). The scan repository
/// calls these inside its own write transaction of the collection's database; an implementation
/// over that database joins it, so its writes are stored or undone together with the scan's.
/// Errors: those of the database (std::exception) and util::Cancelled; a failed call leaves the
/// owned items as they were.
class OwnedLinks {
public:
    virtual ~OwnedLinks() = default;

    /// Whether any owned item still names this photo file (exactly, letter case included).
    [[nodiscard]] virtual bool isPhotoUsed(const std::string& fileName) = 0;
    /// The scan now shows another game: every item made from it takes the new title, platform
    /// (and its key) and region, and loses its catalog identifiers, its value and its history.
    virtual void scanCorrected(int64_t scannedGameId, const std::string& title,
                               const std::string& platform,
                               const std::optional<std::string>& region) = 0;
    /// The scan goes away: the items made from it stay, without a link to it.
    virtual void scanDeleted(int64_t scannedGameId) = 0;
};

}  // namespace cartavo::data
