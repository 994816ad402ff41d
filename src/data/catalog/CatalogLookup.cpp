#include "data/catalog/CatalogLookup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <unordered_set>
#include <utility>

#include "data/catalog/CatalogTitleNormalizer.h"
#include "data/catalog/CatalogWordIndex.h"
#include "data/catalog/TitleText.h"
#include "util/text/TextForm.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

std::vector<std::string> splitKey(std::string_view key) {
    return splitOn(key, '-');
}

bool isLetters(std::string_view text) noexcept {
    return !text.empty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool isDigits(std::string_view text) noexcept {
    return !text.empty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "ff7" as "ff" and "7" when its letter run is an abbreviation: the pattern "([a-z]+)([0-9]+)".
std::optional<std::pair<std::string, std::string>> gluedAbbreviation(const std::string& token) {
    const size_t digits = token.find_first_of("0123456789");
    if (digits == 0 || digits == std::string::npos) return std::nullopt;
    std::string letters = token.substr(0, digits);
    std::string number = token.substr(digits);
    if (!isLetters(letters) || !isDigits(number)) return std::nullopt;
    if (!CatalogLookup::abbreviations().contains(letters)) return std::nullopt;
    return std::make_pair(std::move(letters), std::move(number));
}

// The roman numeral of a decimal word from 1 to 20, the decimal value of a roman one.
std::optional<std::string> numeralOf(const std::string& word) {
    const auto& romans = CatalogLookup::romanNumerals();
    if (isDigits(word)) {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
        if (value < 1 || value > static_cast<int32_t>(romans.size())) return std::nullopt;
        return romans[static_cast<size_t>(value) - 1];
    }
    const auto it = std::find(romans.begin(), romans.end(), word);
    if (it == romans.end()) return std::nullopt;
    return std::to_string(it - romans.begin() + 1);
}

}  // namespace

const std::set<std::string, std::less<>>& CatalogLookup::otherRegions() {
    static const std::set<std::string, std::less<>> regions{
        "uk",    "australia",   "australia-uk", "france",      "germany", "spain",
        "italy", "netherlands", "sweden",       "scandinavia", "brazil"};
    return regions;
}

const std::set<std::string, std::less<>>& CatalogLookup::knownRegions() {
    static const std::set<std::string, std::less<>> regions = [] {
        std::set<std::string, std::less<>> known{"usa", "world", "europe", "japan", "canada"};
        known.insert(otherRegions().begin(), otherRegions().end());
        return known;
    }();
    return regions;
}

const std::vector<std::string>& CatalogLookup::retroPlatforms() {
    static const std::vector<std::string> platforms{
        "nes",       "snes",   "n64",      "gameboy",   "gbc",          "gba",      "genesis",
        "ps1",       "ps2",    "gamecube", "nds",       "mastersystem", "gamegear", "saturn",
        "dreamcast", "segacd", "sega32x",  "atari2600", "atari7800",    "tg16",     "tgcd",
        "fds",       "neogeo", "lynx",     "jaguar",    "virtualboy",   "psp",      "wii",
        "xbox",      "ps3",    "xbox360",  "n3ds",      "wiiu"};
    return platforms;
}

const std::vector<std::string>& CatalogLookup::modernPlatforms() {
    static const std::vector<std::string> platforms{"switch", "ps4", "xboxone", "ps5"};
    return platforms;
}

const std::vector<std::string>& CatalogLookup::romanNumerals() {
    static const std::vector<std::string> numerals{
        "i",  "ii",  "iii",  "iv",  "v",  "vi",  "vii",  "viii",  "ix",  "x",
        "xi", "xii", "xiii", "xiv", "xv", "xvi", "xvii", "xviii", "xix", "xx"};
    return numerals;
}

const std::map<std::string, std::vector<std::string>, std::less<>>& CatalogLookup::abbreviations() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = [] {
        // clang-format off
        const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> rows{
            {"ac", {"Animal Crossing", "Assassin's Creed"}},
            {"alttp", {"A Link to the Past"}},
            {"bg", {"Baldur's Gate"}},
            {"botw", {"Breath of the Wild"}},
            {"cod", {"Call of Duty"}},
            {"ct", {"Chrono Trigger"}},
            {"cv", {"Castlevania"}},
            {"dbz", {"Dragon Ball Z"}},
            {"dk", {"Donkey Kong"}},
            {"dkc", {"Donkey Kong Country"}},
            {"dq", {"Dragon Quest"}},
            {"fe", {"Fire Emblem"}},
            {"ff", {"Final Fantasy"}},
            {"gow", {"God of War"}},
            {"gt", {"Gran Turismo"}},
            {"gta", {"Grand Theft Auto"}},
            {"hl", {"Half-Life"}},
            {"kh", {"Kingdom Hearts"}},
            {"loz", {"Legend of Zelda"}},
            {"mgs", {"Metal Gear Solid"}},
            {"mk", {"Mortal Kombat", "Mario Kart"}},
            {"mmx", {"Mega Man X"}},
            {"mp", {"Metroid Prime", "Mario Party"}},
            {"nfs", {"Need for Speed"}},
            {"oot", {"Ocarina of Time"}},
            {"pkmn", {"Pokémon"}},
            {"rdr", {"Red Dead Redemption"}},
            {"re", {"Resident Evil"}},
            {"sf", {"Street Fighter"}},
            {"smb", {"Super Mario Bros."}},
            {"smw", {"Super Mario World"}},
            {"sotn", {"Symphony of the Night"}},
            {"ssb", {"Super Smash Bros."}},
            {"tes", {"Elder Scrolls"}},
            {"tlou", {"The Last of Us"}},
            {"tmnt", {"Teenage Mutant Ninja Turtles"}},
            {"totk", {"Tears of the Kingdom"}},
            {"xc", {"Xenoblade Chronicles"}},
        };
        // clang-format on
        std::map<std::string, std::vector<std::string>, std::less<>> built;
        for (const auto& [abbreviation, titles] : rows) {
            auto& keys = built[std::string(abbreviation)];
            for (const std::string_view title : titles) {
                keys.push_back(CatalogTitleNormalizer::normalize(title));
            }
        }
        return built;
    }();
    return table;
}

CatalogLookup::Query CatalogLookup::query(std::string_view text) {
    std::vector<std::string> tokens;
    for (std::string& piece : splitKey(CatalogTitleNormalizer::normalize(text))) {
        if (piece.empty()) continue;
        if (auto glued = gluedAbbreviation(piece)) {
            tokens.push_back(std::move(glued->first));
            tokens.push_back(std::move(glued->second));
        } else {
            tokens.push_back(std::move(piece));
        }
    }

    std::vector<std::string> words;
    std::unordered_set<std::string> seen;
    for (std::string& token : tokens) {
        if (words.size() == MAX_WORDS) break;
        if (seen.insert(token).second) words.push_back(std::move(token));
    }

    Query query;
    for (const std::string& word : words) {
        std::vector<WordMatch> alternatives{{word, false}};
        if (const auto it = abbreviations().find(word); it != abbreviations().end()) {
            for (const std::string& title : it->second) alternatives.push_back({title, false});
        }
        if (auto numeral = numeralOf(word)) alternatives.push_back({std::move(*numeral), true});
        query.words.push_back(std::move(alternatives));
    }

    std::vector<std::string> spellings{""};
    for (const auto& alternatives : query.words) {
        std::vector<std::string> next;
        for (const std::string& start : spellings) {
            for (const WordMatch& alternative : alternatives) {
                next.push_back(start.empty() ? alternative.text : start + "-" + alternative.text);
            }
        }
        if (next.size() > MAX_SPELLINGS) next.resize(MAX_SPELLINGS);
        spellings = std::move(next);
    }
    for (std::string& spelling : spellings) {
        if (!spelling.empty()) query.spellings.push_back(std::move(spelling));
    }
    return query;
}

CatalogLookup::Ranking CatalogLookup::rank(std::string_view text) {
    Ranking ranking;
    const Query parsed = query(text);
    for (std::string& key : CatalogTitleNormalizer::spellings(text)) {
        ranking.exact_.insert(std::move(key));
    }
    ranking.exact_.insert(parsed.spellings.begin(), parsed.spellings.end());
    ranking.spellings_ = parsed.spellings;
    for (const std::string& spelling : parsed.spellings) {
        ranking.spellingWords_.push_back(splitKey(spelling));
    }
    return ranking;
}

int32_t CatalogLookup::Ranking::classOf(const std::string& key) const {
    if (exact_.contains(key)) return 0;
    for (const std::string& spelling : spellings_) {
        if (key.size() > spelling.size() && key.starts_with(spelling)
            && key[spelling.size()] == '-') {
            return 1;
        }
    }
    const std::vector<std::string> pieces = splitKey(key);
    const std::set<std::string_view> keyWords(pieces.begin(), pieces.end());
    for (const auto& words : spellingWords_) {
        const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            return keyWords.contains(word);
        });
        if (all) return 2;
    }
    return 3;
}

int32_t CatalogLookup::Ranking::matchClass(const domain::CatalogGame& game) const {
    int32_t best = classOf(game.titleNormalized);
    if (best > 0 && game.noIntroName) {
        best = std::min(best, classOf(CatalogTitleNormalizer::normalize(*game.noIntroName)));
    }
    return best;
}

CatalogLookup::Ranking::Key CatalogLookup::Ranking::keyOf(const domain::CatalogGame& game) const {
    const int32_t match = matchClass(game);
    return {!(match == 0 && hasKnownRegion(game.region)),
            isPirateOrUnlicensed(game),
            game.noIntroName && CatalogWordIndex::isPreRelease(*game.noIntroName),
            isOtherRegion(game.region),
            match,
            platformOrder(game.platform),
            util::utf16Length(game.titleNormalized)};
}

int32_t CatalogLookup::platformOrder(std::string_view platformKey) {
    const auto& retro = retroPlatforms();
    if (const auto it = std::find(retro.begin(), retro.end(), platformKey); it != retro.end()) {
        return static_cast<int32_t>(it - retro.begin());
    }
    const auto& modern = modernPlatforms();
    if (const auto it = std::find(modern.begin(), modern.end(), platformKey); it != modern.end()) {
        return 1000 + static_cast<int32_t>(it - modern.begin());
    }
    return 500;
}

bool CatalogLookup::hasKnownRegion(std::string_view region) {
    for (const std::string& part : splitKey(region)) {
        if (knownRegions().contains(part)) return true;
    }
    return false;
}

bool CatalogLookup::isPirateOrUnlicensed(const domain::CatalogGame& game) {
    return game.noIntroName
           && (game.noIntroName->find("(Pirate)") != std::string::npos
               || game.noIntroName->find("(Unl)") != std::string::npos);
}

bool CatalogLookup::isOtherRegion(std::string_view region) {
    if (region == "usa" || region == "world" || region.starts_with("usa-")
        || region.starts_with("europe")) {
        return false;
    }
    return !(region == "uk" || region == "australia" || region == "australia-uk"
             || region == "canada");
}

std::string toString(const CatalogLookup::WordMatch& match) {
    return util::RecordText("WordMatch")
        .add("text", match.text)
        .add("wholeWord", match.wholeWord)
        .str();
}

std::string toString(const CatalogLookup::Query& query) {
    return util::RecordText("Query")
        .add("words", query.words)
        .add("spellings", query.spellings)
        .str();
}

}  // namespace cartavo::data
