#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.h"

namespace cartavo::testing {

/// A catalog source in a temporary folder, written from a few DAT lines, and the catalog the
/// catalog builder makes from it.
class FixtureCatalog {
public:
    /// Adds a platform to the manifest with its release list (DAT text).
    FixtureCatalog& platform(std::string key, std::string releases,
                             std::string media = "cartridge");
    /// Adds a side list (DAT text) to the platform added last, as `file` ("releaseyear.dat").
    FixtureCatalog& sideList(std::string file, std::string text);

    /// Writes the source and builds the catalog; returns the catalog file.
    std::filesystem::path build();

    [[nodiscard]] std::filesystem::path sourceFolder() const { return folder_.path() / "source"; }
    [[nodiscard]] std::filesystem::path catalogFile() const {
        return folder_.path() / "catalog.sqlite";
    }
    [[nodiscard]] const TempFolder& folder() const { return folder_; }

    /// Writes the source without building.
    void writeSource() const;

private:
    struct Platform {
        std::string key;
        std::string media;
        std::vector<std::pair<std::string, std::string>> files;
    };

    TempFolder folder_;
    std::vector<Platform> platforms_;
};

/// One release block: its name and a rom of that crc (none: a crc made from the name).
[[nodiscard]] std::string game(std::string_view name, std::optional<std::string_view> crc = {});
/// One release block whose rom file is `romFile` (whose name may carry flags the release's name
/// lacks), with further `fields` lines such as "\treleaseyear \"1990\"\n".
[[nodiscard]] std::string gameWithRom(std::string_view name, std::string_view romFile,
                                      std::string_view crc, std::string_view fields = {});
/// One side-list block: a field and its value for the rom of that crc.
[[nodiscard]] std::string sideEntry(std::string_view field, std::string_view value,
                                    std::string_view crc);
/// A crc made from a release name, as game() gives its rom.
[[nodiscard]] std::string crcOf(std::string_view name);

/// Writes `text` to `file`, making its folder.
void writeText(const std::filesystem::path& file, std::string_view text);

}  // namespace cartavo::testing
