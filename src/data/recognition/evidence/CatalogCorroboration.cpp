#include "data/recognition/evidence/CatalogCorroboration.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <unordered_map>

#include "data/catalog/PlatformAlias.h"
#include "data/recognition/evidence/EvidenceWords.h"
#include "domain/model/RegionNames.h"
#include "util/AppLog.h"
#include "util/text/TextForm.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

constexpr std::string_view TAG = "OcrAssistedRecognition";
constexpr std::size_t LOGGED_TEXT_CHARS = 300;

using Words = std::vector<std::string>;

// Brand words printed on a label and the platforms each may stand for.
const std::unordered_map<std::string_view, std::vector<std::string_view>>& brandPlatforms() {
    static const std::unordered_map<std::string_view, std::vector<std::string_view>> brands{
        {"entertainment", {"nes", "snes", "fds"}},
        {"nintendo",
         {"nes", "snes", "n64", "gameboy", "gbc", "gba", "gamecube", "nds", "n3ds", "wii", "wiiu",
          "switch", "fds"}},
        {"sega",
         {"genesis", "mastersystem", "gamegear", "saturn", "dreamcast", "segacd", "sega32x"}},
        {"playstation", {"ps1", "ps2", "ps3", "ps4", "ps5", "psp"}},
        {"xbox", {"xbox", "xbox360", "xboxone"}},
    };
    return brands;
}

constexpr std::array<std::string_view, 24> PLATFORM_COMMONNESS{
    "nes", "snes",     "n64", "gameboy", "gbc",          "gba",    "genesis",   "ps1",
    "ps2", "gamecube", "nds", "xbox",    "mastersystem", "saturn", "dreamcast", "wii",
    "psp", "n3ds",     "ps3", "xbox360", "gamegear",     "segacd", "tg16",      "atari2600"};

// A parenthesised or bracketed part with the blanks before it.
const re2::RE2& bracketed() {
    static const re2::RE2 pattern(R"(\s*(\([^)]*\)|\[[^\]]*]))");
    return pattern;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return std::string(text.substr(first, last - first + 1));
}

bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

bool holds(const std::set<std::string>& set, const std::string& word) {
    return set.contains(word);
}

std::optional<std::string> keyOf(std::string_view platform) {
    auto resolved = PlatformAlias::resolve(platform);
    if (!resolved) return std::nullopt;
    return std::move(resolved->key);
}

std::string flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

int32_t CatalogCorroboration::commonness(std::string_view platformKey) {
    const auto at = std::find(PLATFORM_COMMONNESS.begin(), PLATFORM_COMMONNESS.end(), platformKey);
    if (at == PLATFORM_COMMONNESS.end()) return 0;
    return static_cast<int32_t>(PLATFORM_COMMONNESS.size())
           - static_cast<int32_t>(at - PLATFORM_COMMONNESS.begin());
}

domain::Identified CatalogCorroboration::corroborate(
    const domain::Identified& identified, std::string_view labelText,
    const std::optional<domain::LabelCode>& labelCode,
    const std::vector<std::string>& barcodeTitles) const {
    const domain::RecognizedGame& game = identified.game;
    // Single precision on purpose: 0.40 comes within 0.15 of 0.55 there.
    const float closeEnough = game.confidence - ALTERNATIVE_MARGIN;
    for (const domain::RecognizedGame& alternative : identified.alternatives) {
        if (alternative.confidence >= closeEnough) return identified;
    }
    std::optional<domain::CatalogGame> known;
    try {
        known = catalog_.findBestMatch(game);
    } catch (const std::exception&) {
        return identified;  // an unreadable catalog corroborates nothing
    }
    if (!known) return identified;

    const Words titleWords = EvidenceWords::distinct(EvidenceWords::plainWords(game.title));
    const Words textList = EvidenceWords::plainWords(labelText);
    const std::set<std::string> textWords(textList.begin(), textList.end());
    std::size_t inText = 0;
    bool numbersShown = true;
    for (const std::string& word : titleWords) {
        if (holds(textWords, word)) ++inText;
        if (EvidenceWords::isDigits(word) && !holds(textWords, word)) numbersShown = false;
    }
    const bool text = !titleWords.empty() && numbersShown && 2 * inText >= titleWords.size();

    bool code = false;
    if (labelCode) {
        const auto codeKey = keyOf(labelCode->platform);
        const auto gameKey = keyOf(game.platform);
        code = codeKey && gameKey && PlatformAlias::samePlatform(*codeKey, *gameKey);
    }

    bool barcode = false;
    for (const std::string& title : barcodeTitles) {
        const Words listing = EvidenceWords::plainWords(title);
        const std::set<std::string> listingWords(listing.begin(), listing.end());
        barcode = std::all_of(titleWords.begin(), titleWords.end(),
                              [&](const std::string& w) { return holds(listingWords, w); });
        if (barcode) break;
    }

    if (!text && !code && !barcode) return identified;
    util::AppLog::log(TAG, [&] {
        return "confidence " + util::floatText(game.confidence) + " -> 0.8 (catalog + text="
               + flag(text) + " code=" + flag(code) + " barcode=" + flag(barcode) + ")";
    });
    domain::Identified raised = identified;
    raised.game.confidence = CORROBORATED_CONFIDENCE;
    return raised;
}

std::optional<domain::CatalogGame> CatalogCorroboration::bestCatalogMatch(
    std::string_view text, const std::optional<std::string>& platformKey) const {
    const Words textList = EvidenceWords::distinct(EvidenceWords::plainWords(text));
    const std::set<std::string> textWords(textList.begin(), textList.end());

    Words query;
    for (const std::string& word : textList) {
        if (EvidenceWords::isLabelNoise(word)) continue;
        if (word.size() >= 3 || EvidenceWords::isDigits(word)) query.push_back(word);
    }
    query = EvidenceWords::longestFirst(std::move(query));
    if (query.size() > EvidenceWords::MAX_QUERY_WORDS) query.resize(EvidenceWords::MAX_QUERY_WORDS);
    if (query.empty()) return std::nullopt;

    std::vector<domain::CatalogGame> found;
    if (platformKey) found = proof_.candidates(query, platformKey);
    if (found.empty()) found = proof_.candidates(query, std::nullopt);

    std::set<std::string_view> brands;
    for (const auto& [brand, keys] : brandPlatforms()) {
        if (textWords.contains(std::string(brand))) brands.insert(keys.begin(), keys.end());
    }

    std::vector<domain::CatalogGame> options;
    for (const domain::CatalogGame& candidate : found) {
        options.push_back(candidate);
        if (!candidate.noIntroName) continue;
        std::string name = *candidate.noIntroName;
        re2::RE2::GlobalReplace(&name, bracketed(), "");
        name = trimmed(name);
        if (name.empty() || name == candidate.title) continue;
        domain::CatalogGame renamed = candidate;
        renamed.title = std::move(name);
        options.push_back(std::move(renamed));
    }

    std::optional<std::size_t> bestAt;
    Score best;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const domain::CatalogGame& option = options[i];
        const Words ow = EvidenceWords::distinct(EvidenceWords::plainWords(option.title));
        if (ow.empty()) continue;
        const auto matched = static_cast<int32_t>(std::count_if(
            ow.begin(), ow.end(), [&](const auto& w) { return holds(textWords, w); }));
        const int32_t missing = static_cast<int32_t>(ow.size()) - matched;
        if (missing > 0 && !(ow.size() >= 4 && missing == 1)) continue;
        if (ow.size() == 1 && ow.front().size() <= 3 && !EvidenceWords::isDigits(ow.front())) {
            continue;
        }
        int32_t evidence = 0;
        if (platformKey && option.platform == *platformKey) {
            evidence = 3;
        } else if (platformKey && PlatformAlias::samePlatform(*platformKey, option.platform)) {
            evidence = 2;
        } else if (brands.contains(option.platform)) {
            evidence = 1;
        }
        const Score score{matched, -missing, evidence, commonness(option.platform),
                          -static_cast<int32_t>(option.title.size())};
        if (!bestAt || score > best) {
            bestAt = i;
            best = score;
        }
    }
    if (!bestAt) return std::nullopt;
    return options[*bestAt];
}

domain::RecognitionResult CatalogCorroboration::ocrFallback(
    std::string_view text, const std::optional<domain::LabelCode>& labelCode,
    const domain::Failed& failed) const {
    if (isBlank(text)) {
        util::AppLog::log(TAG,
                          [&] { return "primary failed (" + failed.message + "); no OCR text"; });
        return failed;
    }
    std::optional<std::string> platformKey;
    if (labelCode) platformKey = keyOf(labelCode->platform);
    if (!platformKey) {
        if (auto named = PlatformAlias::findIn(text)) platformKey = std::move(named->key);
    }
    util::AppLog::log(TAG, [&] {
        std::string line(text);
        std::replace(line.begin(), line.end(), '\n', '|');
        return "fallback OCR text='" + std::string(util::takeUtf16(line, LOGGED_TEXT_CHARS))
               + "' platform=" + platformKey.value_or("null");
    });

    std::optional<domain::CatalogGame> match;
    try {
        match = bestCatalogMatch(text, platformKey);
    } catch (const std::exception&) {
        match.reset();  // an unreadable catalog names nothing
    }
    if (!match) {
        util::AppLog::log(TAG, [] { return "primary failed; OCR text matched no catalog game"; });
        return failed;
    }
    util::AppLog::log(TAG, [&] {
        return "primary failed; OCR matched catalog title='" + match->title
               + "' platform=" + match->platform;
    });

    domain::RecognizedGame game;
    game.title = match->title;
    game.platform = isBlank(match->platformDisplay) ? match->platform : match->platformDisplay;
    if (labelCode && labelCode->region) {
        game.region = labelCode->region;
    } else if (const auto region = domain::videoRegion(match->region)) {
        game.region = std::string(*region);
    }
    game.releaseYear = match->releaseYear;
    game.confidence = FALLBACK_CONFIDENCE;
    return domain::Identified{.game = std::move(game)};
}

std::string toString(const CatalogCorroboration::Score& score) {
    return util::RecordText("Score")
        .add("matched", score.matched)
        .add("negMissing", score.negMissing)
        .add("platformEvidence", score.platformEvidence)
        .add("commonness", score.commonness)
        .add("negLength", score.negLength)
        .str();
}

}  // namespace cartavo::data
