#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cartavo::tools {

/// What a release name in No-Intro or Redump form says beside its title: "Legend of Zelda, The -
/// A Link to the Past (USA, Europe) (Rev 1)".
struct ReleaseName {
    /// The region group as written ("USA, Europe"), none when the name has none.
    std::optional<std::string> regionText;
    /// Its region key: the regions in their order, in lower case, joined by "-" ("usa-europe").
    std::optional<std::string> regionKey;
    /// A version flag as written ("v1.1").
    std::optional<std::string> version;
    /// What follows "Rev " in a revision flag ("1", "A").
    std::optional<std::string> revision;
    /// The name without an "(Alt)" or "(Alt n)" flag, when it has one: the release it is a second
    /// dump of.
    std::optional<std::string> withoutAlt;

    /// Reads the flags of `name`. The region group is the first parenthesised group made only of
    /// region names ("USA", "Europe", "Hong Kong", ...).
    [[nodiscard]] static ReleaseName parse(std::string_view name);

    /// The region key of a list of region names ("USA, Europe" gives "usa-europe"), none when one
    /// of them is no region name.
    [[nodiscard]] static std::optional<std::string> regionKeyOf(std::string_view regions);

    /// The name of a release that a list names `listName` and whose rom file is `romName`: the
    /// list's name with the flags only the rom name carries ("(Unl)", "(Aftermarket)", a dump
    /// date such as "(1990-07-04)", a publisher such as "(Victor)"), each put where the rom name
    /// has it. Some lists leave those flags out of the release name, yet they tell releases of
    /// one name apart and mark unlicensed ones. Not taken: the groups that name one file of a
    /// release of several ("(Track 2)", "(Disk B)", "(Side 1)"), the disc lists' "(RE2)" (the
    /// list's name gives it as "(Rev 2)") and the file extension. A rom named for another title
    /// adds nothing; neither does a rom without further flags, so the list's name comes back as
    /// written.
    [[nodiscard]] static std::string withRomFlags(std::string_view listName,
                                                  std::string_view romName);
};

}  // namespace cartavo::tools
