#include "data/catalog/IgdbMatchCheck.h"

#include <array>
#include <utility>

#include "data/catalog/CatalogTitleNormalizer.h"
#include "data/catalog/TitleText.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

// clang-format off
constexpr std::array<std::pair<std::string_view, int32_t>, 38> LAST_YEARS{{
    {"nes", 1995}, {"fds", 1992}, {"snes", 1998}, {"n64", 2002}, {"gameboy", 2002},
    {"gbc", 2003}, {"gba", 2008}, {"virtualboy", 1996}, {"genesis", 1998},
    {"mastersystem", 1998}, {"gamegear", 1997}, {"sega32x", 1996}, {"segacd", 1996},
    {"saturn", 2000}, {"dreamcast", 2002}, {"atari2600", 1992}, {"atari5200", 1988},
    {"atari7800", 1991}, {"lynx", 1995}, {"jaguar", 1997}, {"tg16", 1995}, {"tgcd", 1999},
    {"neogeo", 2004}, {"neogeocd", 1999}, {"ngp", 2001}, {"ngpc", 2001},
    {"wonderswan", 2003}, {"wsc", 2003}, {"colecovision", 1987}, {"intellivision", 1991},
    {"vectrex", 1984}, {"threedo", 1997}, {"ps1", 2006}, {"ps2", 2014}, {"psp", 2015},
    {"gamecube", 2007}, {"xbox", 2008}, {"nds", 2014},
}};
// clang-format on

// Removes each group from "(" or "[" to the next ")" or "]", with the white space before it.
std::string withoutGroups(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    size_t pos = 0;
    while (pos < name.size()) {
        const size_t open = name.find_first_of("([", pos);
        if (open == std::string_view::npos) break;
        const size_t close = name.find_first_of(")]", open + 1);
        if (close == std::string_view::npos) break;
        out.append(name.substr(pos, open - pos));
        while (!out.empty() && isPatternSpace(out.back())) out.pop_back();
        pos = close + 1;
    }
    out.append(name.substr(pos));
    return out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

// "^(.+?), (The|A|An)( - .*)?$", case-sensitive: "Legend of Zelda, The - X" becomes
// "The Legend of Zelda - X". None when the text does not have that form.
std::optional<std::string> articleInFront(std::string_view text) {
    if (hasLineTerminator(text)) return std::nullopt;
    for (size_t at = 1; at < text.size(); ++at) {
        if (text.compare(at, 2, ", ") != 0) continue;
        for (const std::string_view article : {"The", "A", "An"}) {
            if (text.compare(at + 2, article.size(), article) != 0) continue;
            const std::string_view rest = text.substr(at + 2 + article.size());
            if (!rest.empty() && rest.substr(0, 3) != " - ") continue;
            std::string front(article);
            front += ' ';
            front.append(text.substr(0, at));
            front.append(rest);
            return front;
        }
    }
    return std::nullopt;
}

}  // namespace

const std::unordered_map<std::string, int32_t>& IgdbMatchCheck::lastYears() {
    static const std::unordered_map<std::string, int32_t> table(LAST_YEARS.begin(),
                                                                LAST_YEARS.end());
    return table;
}

std::string IgdbMatchCheck::displayTitle(std::string_view name) {
    std::string text(util::trim(withoutGroups(name)));
    if (auto front = articleInFront(text)) text = std::move(*front);
    replaceAll(text, " - ", ": ");
    return text;
}

std::string IgdbMatchCheck::compareKey(std::string_view title) {
    std::string text(title);
    replaceAll(text, "+", " plus ");
    replaceAll(text, "&", " and ");
    return CatalogTitleNormalizer::normalize(text);
}

domain::CatalogGame IgdbMatchCheck::screen(domain::CatalogGame game) {
    if (!game.noIntroName || !game.releaseYear) return game;
    const auto& years = lastYears();
    const auto row = years.find(game.platform);
    if (row == years.end()) return game;
    if (*game.releaseYear <= row->second + YEAR_SLACK) return game;
    std::string fromName = displayTitle(*game.noIntroName);
    if (compareKey(game.title) == compareKey(fromName)) return game;
    game.title = std::move(fromName);
    game.releaseDate.reset();
    game.releaseYear.reset();
    game.publisher.reset();
    game.developer.reset();
    game.genres.reset();
    game.summary.reset();
    game.igdbId.reset();
    game.igdbCoverImageId.reset();
    game.igdbScreenshotImageIds.reset();
    return game;
}

}  // namespace cartavo::data
