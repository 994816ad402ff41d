#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace re2 {
class RE2;
}

namespace cartavo::data {

/// The system's platform vocabulary: free-text platform names ("Super Famicom", "SEGA
/// Mega-Drive", "PlayStation 2") to the catalog's 55 platform keys, and free-text region names
/// ("NTSC-U", "PAL") to region keys.
///
/// Threads: pure functions over tables built once on first use (the lazy pattern and long-alias
/// list once, behind a lock); any thread, at the same time. Nothing here throws but
/// std::bad_alloc.
class PlatformAlias {
public:
    /// A platform key and, for a name that belongs to one region's release of the platform
    /// ("Famicom" is the Japanese NES), that region's key.
    struct Resolved {
        std::string key;
        std::optional<std::string> preferredRegion;

        bool operator==(const Resolved&) const = default;
    };

    /// The alias map in the order each alias was first added: 180 aliases, lower case, letters,
    /// digits and single blanks.
    using AliasList = std::vector<std::pair<std::string, Resolved>>;

    /// Lower-cased, "-", "_", "/" and "." as blanks, runs of white space as one blank, trimmed.
    [[nodiscard]] static std::string clean(std::string_view text);

    /// The platform of an exact name: the cleaned name is an alias, or one maker prefix
    /// ("nintendo ", "sega ", ...) followed by an alias. None for blank or other names.
    [[nodiscard]] static std::optional<Resolved> resolve(std::string_view name);

    /// The most specific platform named anywhere in free text (label text): the longest alias of
    /// four or more characters that stands as whole words in it, or in it with letters and the
    /// digits after them set apart ("NINTENDO64"); else a shorter alias printed as a logo, a line
    /// of capitals and digits that is the alias alone ("NES"), since inside lines or in small
    /// letters such short names are as often misread marks.
    [[nodiscard]] static std::optional<Resolved> findIn(std::string_view text);

    /// The platform keys under which the catalog is searched for `key`, the key itself first
    /// (gameboy and gbc each add the other).
    [[nodiscard]] static std::vector<std::string> searchKeys(std::string_view key);

    /// Whether `b` is one of searchKeys(a).
    [[nodiscard]] static bool samePlatform(std::string_view a, std::string_view b);

    /// A pattern that finds any alias inside a title key as whole words, blanks of the alias
    /// matching a hyphen or nothing ("game boy color" finds "game-boy-color" and "gameboycolor"),
    /// longer aliases tried first.
    [[nodiscard]] static const re2::RE2& aliasPattern();

    /// The region key of a free-text region ("NTSC-U" gives usa, "PAL" europe), none otherwise.
    [[nodiscard]] static std::optional<std::string> regionKey(std::string_view text);

    [[nodiscard]] static const AliasList& aliases();
    [[nodiscard]] static const std::vector<std::string_view>& makerPrefixes();

private:
    [[nodiscard]] static const AliasList& longAliases();
};

/// "Resolved(key=snes, preferredRegion=japan)", none as null.
[[nodiscard]] std::string toString(const PlatformAlias::Resolved& resolved);

}  // namespace cartavo::data
