/*
 * Fits console names and search text to a market, and finds the market for a country code. Every
 * answer rests on the constant market table, read through properties, so no state is kept between
 * calls. searchQuery gets its console name from localConsoleName.
 */
#include "domain/model/Market.h"

#include <utility>

#include "domain/model/AsciiWords.h"
#include "util/text/Unicode.h"

namespace cartavo::domain {
namespace {

// Normalised US console name to its PAL name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> PAL_CONSOLE_ALIASES{{
    {"super nintendo entertainment system", "Super Nintendo"},
    {"nintendo entertainment system", "NES"},
    {"genesis", "Sega Mega Drive"},
    {"sega genesis", "Sega Mega Drive"},
    {"sega cd", "Sega Mega-CD"},
    {"segacd", "Sega Mega-CD"},
}};

}  // namespace

std::string localConsoleName(Market m, std::string_view platform) {
    if (properties(m).homeRegion != "PAL") return std::string(platform);
    // The key serves the comparison alone; on a miss the caller's text goes back untouched, with
    // its blanks and case.
    const std::string key = asciiWordKey(util::trim(platform));
    for (const auto& [us, pal] : PAL_CONSOLE_ALIASES) {
        if (us == key) return std::string(pal);
    }
    return std::string(platform);
}

std::string searchQuery(Market m, std::string_view title, std::string_view platform) {
    const std::string console = localConsoleName(m, util::trim(platform));
    std::string query(util::trim(title));
    query += ' ';
    query += console;
    // A blank title or console leaves the joining blank at one end; this trim removes it.
    return std::string(util::trim(query));
}

std::optional<Market> forCountry(std::optional<std::string_view> code) {
    if (!code) return std::nullopt;
    const std::string upper = util::uppercase(util::trim(*code));
    if (upper.empty()) return std::nullopt;
    for (Market m : entries<Market>) {
        if (properties(m).country == upper) return m;
    }
    // The table lists the United Kingdom under its ISO code GB, so UK needs a case of its own.
    if (upper == "UK") return Market::UK;
    return std::nullopt;
}

}  // namespace cartavo::domain
