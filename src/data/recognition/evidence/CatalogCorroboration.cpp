#include "data/recognition/evidence/CatalogCorroboration.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <set>
#include <tuple>
#include <unordered_map>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/CatalogTitleNormalizer.h"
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
// The most catalog searches (of MAX_QUERY_WORDS words each) for one text.
constexpr std::size_t MAX_SEARCHES = 3;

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

// The platforms of the makers whose brand lists hold `key`; empty for a platform of no listed
// maker.
std::set<std::string_view> makerPlatforms(std::string_view key) {
    std::set<std::string_view> platforms;
    for (const auto& [brand, keys] : brandPlatforms()) {
        if (brand == "entertainment") continue;  // a word of Nintendo's, no maker of its own
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            platforms.insert(keys.begin(), keys.end());
        }
    }
    return platforms;
}

// The words `wordsOf` finds in each line of the text, lines without any left out.
template <typename WordsOf>
std::vector<Words> wordsByLine(std::string_view text, WordsOf wordsOf) {
    std::vector<Words> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        Words words = wordsOf(text.substr(start, end - start));
        if (!words.empty()) lines.push_back(std::move(words));
        start = end + 1;
    }
    return lines;
}

// The words of a line without its pieces of one or two letters; numbers stay ("ALADDIN 2" is
// another title).
Words withoutBits(const Words& line) {
    Words words;
    for (const std::string& word : line) {
        if (word.size() > 2 || EvidenceWords::isNumberWord(word)) words.push_back(word);
    }
    return words;
}

// Roman numerals as a reader misreads them ("Il" for II); each adds the numeral it stands for.
void addMisreadNumerals(std::set<std::string>& words) {
    static const std::vector<std::pair<std::string_view, std::string_view>> misreads{
        {"il", "ii"},   {"ll", "ii"},   {"li", "ii"}, {"lll", "iii"}, {"iil", "iii"},
        {"ill", "iii"}, {"lii", "iii"}, {"lv", "iv"}, {"vl", "vi"}};
    for (const auto& [misread, numeral] : misreads) {
        if (words.contains(std::string(misread))) words.emplace(numeral);
    }
}

// A title printed with wide letter spacing reads as letters and bits ("CA M E LOT"): a run of
// three or more pieces of at most three characters on a line adds the word they spell, and so
// does a word and a piece of at most three characters beside it.
void addSpacedOutWords(std::string_view text, std::set<std::string>& words) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        std::string run;
        int pieces = 0;
        const auto flush = [&] {
            if (pieces >= 3 && run.size() >= 4) words.insert(run);
            run.clear();
            pieces = 0;
        };
        const Words read = EvidenceWords::plainWords(text.substr(start, end - start));
        // A word the reader cut in two at a wide gap ("Per fect").
        for (std::size_t i = 0; i + 1 < read.size(); ++i) {
            const std::string join = read[i] + read[i + 1];
            if (std::min(read[i].size(), read[i + 1].size()) <= 3 && join.size() >= 6) {
                words.insert(join);
            }
        }
        for (const std::string& piece : read) {
            if (piece.size() <= 3) {
                run += piece;
                ++pieces;
            } else {
                flush();
            }
        }
        flush();
        start = end + 1;
    }
}

// Whether each number of a title's significant words `ow` that the text shows stands on a line
// (of `lines`) beside a word of the title that is no number.
bool numbersBesideWords(const Words& ow, const std::vector<Words>& lines) {
    const auto onLine = [](const Words& line, const std::string& word) {
        return std::find(line.begin(), line.end(), word) != line.end();
    };
    for (const std::string& number : ow) {
        if (!EvidenceWords::isNumberWord(number)) continue;
        bool shown = false;
        bool beside = false;
        for (const Words& line : lines) {
            if (!onLine(line, number)) continue;
            shown = true;
            beside = beside || std::any_of(ow.begin(), ow.end(), [&](const std::string& w) {
                         return !EvidenceWords::isNumberWord(w) && onLine(line, w);
                     });
        }
        if (shown && !beside) return false;
    }
    return true;
}

// The numbers of a title's significant words `ow` that the text shows only apart from the
// title: on lines (of `lines`, each line's plain words) that hold none of its other words and
// do not stand under one that does, or go on with a long word of some other text ("2" of "on
// 2," above "BUBBLE BOBBLE", of "Card 1 block" or "PlayStation" over "2", of a blurb). Under
// the title, where a subtitle stands, they show with it, bits misread between the two aside. A
// number read only as a misread numeral is no line's.
std::set<std::string> numbersApart(const Words& ow, const std::vector<Words>& lines) {
    const auto onLine = [](const Words& line, const std::string& word) {
        return std::find(line.begin(), line.end(), word) != line.end();
    };
    const auto holdsTitle = [&](const Words& line) {
        return std::any_of(line.begin(), line.end(), [&](const std::string& w) {
            return !EvidenceWords::isNumberWord(w) && onLine(ow, w);
        });
    };
    const auto bitsOnly = [](const Words& line) {
        return std::all_of(line.begin(), line.end(), [](const std::string& w) {
            return w.size() <= 2 || EvidenceWords::isNumberWord(w);
        });
    };
    std::set<std::string> apart;
    for (const std::string& number : ow) {
        if (!EvidenceWords::isNumberWord(number)) continue;
        bool shown = false;
        bool withTitle = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Words& line = lines[i];
            if (!onLine(line, number)) continue;
            shown = true;
            const bool otherText = std::any_of(line.begin(), line.end(), [&](const auto& w) {
                return w.size() >= 4 && !onLine(ow, w);
            });
            std::size_t above = i;
            while (above > 0 && bitsOnly(lines[above - 1])) --above;
            withTitle = withTitle || holdsTitle(line)
                        || (above > 0 && holdsTitle(lines[above - 1]) && !otherText);
        }
        if (shown && !withTitle) apart.insert(number);
    }
    return apart;
}

// The platform whose name the label prints, if any.
std::optional<std::string> namedPlatform(std::string_view text) {
    if (auto named = PlatformAlias::findIn(text)) return std::move(named->key);
    return std::nullopt;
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

    const Words titleWords = EvidenceWords::significantWords(game.title);
    const Words textList = EvidenceWords::significantWords(labelText);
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
        const Words listing = EvidenceWords::significantWords(title);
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
    std::string_view text, const std::optional<std::string>& codeKey) const {
    const Words textList = EvidenceWords::significantWords(text);
    std::set<std::string> textWords(textList.begin(), textList.end());
    // A numeral only read as one ("Il") shows its title less than one printed plainly.
    const std::set<std::string> readWords = textWords;
    addMisreadNumerals(textWords);
    addSpacedOutWords(text, textWords);
    // Each line's words, stop words left out, each once; and its significant words.
    const std::vector<Words> lines = wordsByLine(text, [](std::string_view line) {
        return EvidenceWords::distinct(EvidenceWords::plainWords(line));
    });
    const std::vector<Words> titleLines = wordsByLine(text, EvidenceWords::significantWords);

    Words query;
    for (const std::string& word : textList) {
        // Numbers, and short words of letters and digits ("3D Lemmings"), are title words too.
        if (word.size() >= 3 || std::any_of(word.begin(), word.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            })) {
            query.push_back(word);
        }
    }
    query = EvidenceWords::longestFirst(std::move(query));
    if (query.empty()) return std::nullopt;
    // A box's blurb has more long words than one search takes, and a title of short words
    // would fall behind them: the words go in searches of MAX_QUERY_WORDS each, a few at most.
    std::vector<Words> queries;
    for (std::size_t at = 0; at < query.size() && queries.size() < MAX_SEARCHES;
         at += EvidenceWords::MAX_QUERY_WORDS) {
        const auto end = std::min(query.size(), at + EvidenceWords::MAX_QUERY_WORDS);
        queries.emplace_back(query.begin() + static_cast<std::ptrdiff_t>(at),
                             query.begin() + static_cast<std::ptrdiff_t>(end));
    }

    // The platform the label names is the stronger preference: a PlayStation code is printed on
    // PlayStation 2 discs too.
    const std::optional<std::string> namedKey = namedPlatform(text);
    const std::optional<std::string>& preferred = namedKey ? namedKey : codeKey;
    // A platform named on the label rules out the other makers' platforms.
    const std::set<std::string_view> makers =
        preferred ? makerPlatforms(*preferred) : std::set<std::string_view>{};

    std::vector<domain::CatalogGame> found;
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    auto add = [&](std::vector<domain::CatalogGame> rows) {
        for (domain::CatalogGame& row : rows) {
            if (seen.emplace(row.platform, row.title, row.noIntroName.value_or("")).second) {
                found.push_back(std::move(row));
            }
        }
    };
    for (const Words& words : queries) {
        if (namedKey) add(proof_.candidates(words, namedKey));
        if (codeKey && codeKey != namedKey) add(proof_.candidates(words, codeKey));
        add(proof_.candidates(words, std::nullopt));
    }

    // Brand words are label noise, so they are looked for among all the text's words.
    const Words plain = EvidenceWords::plainWords(text);
    const std::set<std::string> plainSet(plain.begin(), plain.end());
    std::set<std::string_view> brands;
    for (const auto& [brand, keys] : brandPlatforms()) {
        // A long brand word may show a misread letter ("PlayStatio").
        const bool named =
            plainSet.contains(std::string(brand))
            || (brand.size() >= 7 && std::any_of(plain.begin(), plain.end(), [&](const auto& w) {
                    return EvidenceWords::nearMatch(w, brand);
                }));
        if (named) brands.insert(keys.begin(), keys.end());
    }

    std::vector<domain::CatalogGame> options;
    // The row of `found` each option spells.
    std::vector<std::size_t> rowOf;
    for (std::size_t row = 0; row < found.size(); ++row) {
        const domain::CatalogGame& candidate = found[row];
        rowOf.push_back(row);
        options.push_back(candidate);
        if (!candidate.noIntroName) continue;
        std::string name = *candidate.noIntroName;
        re2::RE2::GlobalReplace(&name, bracketed(), "");
        name = trimmed(name);
        if (name.empty() || name == candidate.title) continue;
        domain::CatalogGame renamed = candidate;
        renamed.title = std::move(name);
        options.push_back(std::move(renamed));
        rowOf.push_back(row);
    }

    std::optional<std::size_t> bestAt;
    Score best;
    std::vector<std::pair<std::size_t, Score>> scored;
    std::set<std::size_t> relaxedAt;
    // The words matched of each title not shown enough to be named, and of each option scored.
    std::vector<std::pair<Words, bool>> unshown;
    std::vector<Words> matchedOf(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const domain::CatalogGame& option = options[i];
        if (!makers.empty() && !makers.contains(option.platform)) continue;
        const Words ow = EvidenceWords::significantWords(option.title);
        if (ow.empty()) continue;
        // A platform name or noise word of the title ("Wii Sports", "Game Master") counts for
        // nothing, but must be printed all the same.
        const Words titlePlain = EvidenceWords::plainWords(option.title);
        // The letter an apostrophe leaves ("Clancy's") is no word a label must show.
        const bool noiseShown =
            std::all_of(titlePlain.begin(), titlePlain.end(), [&](const std::string& w) {
                return w.size() == 1 || std::find(ow.begin(), ow.end(), w) != ow.end()
                       || plainSet.contains(w);
            });
        if (!noiseShown) continue;
        int32_t named = 0;
        if (namedKey && option.platform == *namedKey) {
            named = 2;
        } else if (namedKey && PlatformAlias::samePlatform(*namedKey, option.platform)) {
            named = 1;
        }
        // The label prints this option's platform name, or its code is of that platform.
        const bool platformShown =
            named > 0 || (codeKey && PlatformAlias::samePlatform(*codeKey, option.platform));
        // A title of one word is one of the label's common words ("Legend", "Adventure") unless
        // it stands on a line of its own, platform name and all ("Return to Genesis"). Under its
        // platform's name, bits of one or two characters beside it are marks misread ("ai
        // ALADDIN").
        if (ow.size() == 1) {
            const Words whole = EvidenceWords::distinct(titlePlain);
            if (std::none_of(lines.begin(), lines.end(), [&](const Words& l) {
                    return l == whole || (platformShown && withoutBits(l) == whole);
                })) {
                continue;
            }
        }
        bool relaxed = false;
        // Found exactly, or nearly (a misread letter), one text word for one title word.
        Words matchedWords;
        int32_t exact = 0;
        std::set<std::string> unused(textWords.begin(), textWords.end());
        // A number read apart from the title is some other text's ("Bubble Bobble Part 2" of
        // "BUBBLE BOBBLE" and a stray "2").
        const std::set<std::string> apart = numbersApart(ow, lines);
        for (const std::string& number : apart) unused.erase(number);
        for (const std::string& w : ow) {
            if (unused.erase(w) > 0) {
                matchedWords.push_back(w);
                if (readWords.contains(w)) ++exact;
            }
        }
        for (const std::string& w : ow) {
            if (std::find(matchedWords.begin(), matchedWords.end(), w) != matchedWords.end()) {
                continue;
            }
            const auto near = std::find_if(unused.begin(), unused.end(), [&](const std::string& p) {
                return EvidenceWords::nearMatch(p, w);
            });
            if (near == unused.end()) continue;
            unused.erase(near);
            matchedWords.push_back(w);
        }
        // Words of the title read only inside other text (a blurb's "fun!" and a publisher's
        // "Tonkin House" are no "Fun House"): some line shows a word of it among no long word
        // of another.
        const bool titleLine =
            std::any_of(titleLines.begin(), titleLines.end(), [&](const Words& l) {
                return std::any_of(l.begin(), l.end(),
                                   [&](const std::string& w) {
                                       return !EvidenceWords::isNumberWord(w)
                                              && std::find(ow.begin(), ow.end(), w) != ow.end();
                                   })
                       && std::all_of(l.begin(), l.end(), [&](const std::string& w) {
                              return w.size() < 4
                                     || std::any_of(ow.begin(), ow.end(), [&](const auto& t) {
                                            return t == w || EvidenceWords::nearMatch(w, t);
                                        });
                          });
            });
        if (!titleLine) continue;
        const auto matched = static_cast<int32_t>(matchedWords.size());
        const int32_t missing = static_cast<int32_t>(ow.size()) - matched;
        // Under its platform's name, a title of three or more words may lose words to art or a
        // thumb as long as at least two long words and half of the title are read exactly; the
        // numbers must all be there, but count for none of that half: a stray digit ("2" of
        // "PlayStation 2" read on a line of its own) would make "Ghost Recon 2" of "Ghost Recon".
        const auto wordsExact =
            static_cast<int32_t>(std::count_if(ow.begin(), ow.end(), [&](const std::string& w) {
                return !EvidenceWords::isNumberWord(w) && holds(textWords, w);
            }));
        const auto longExact =
            static_cast<int32_t>(std::count_if(ow.begin(), ow.end(), [&](const std::string& w) {
                return w.size() >= 4 && !EvidenceWords::isNumberWord(w) && holds(textWords, w);
            }));
        const bool numbersShown = std::all_of(ow.begin(), ow.end(), [&](const std::string& w) {
            return !EvidenceWords::isNumberWord(w) || (holds(textWords, w) && !apart.contains(w));
        });
        // Off the platform the label names or its code gives, a title's number read on a line
        // without any of the title's words is a stray mark ("7" off a Game Boy label's art makes
        // no "Mega Man 7" for the Super Nintendo); under that platform it may be a subtitle's.
        if (namedKey && !platformShown && !numbersBesideWords(ow, titleLines)) continue;
        // So may a title of two words lose a short one beside a long one read exactly ("MAN"
        // over "OVERBOARD!" under glare).
        const bool shortWordLost = platformShown && ow.size() == 2 && matched == 1 && numbersShown
                                   && std::any_of(ow.begin(), ow.end(),
                                                  [&](const std::string& w) {
                                                      return w.size() >= 6
                                                             && !EvidenceWords::isNumberWord(w)
                                                             && holds(readWords, w);
                                                  })
                                   && std::all_of(ow.begin(), ow.end(), [&](const std::string& w) {
                                          return w.size() <= 3 || holds(readWords, w);
                                      });
        const bool partlyShown =
            (platformShown && ow.size() >= 3 && longExact >= 2
             && 2 * wordsExact >= static_cast<int32_t>(ow.size()) && numbersShown)
            || shortWordLost;
        // A title shown in part on another platform than the label's code names loses to the
        // code ("(C) 1988 Taito" and "BUBBLE BOBBLE" on an NES cartridge are no "Taito Memorial:
        // Bubble Bobble" for the Game Boy Color).
        if (missing > 0 && named == 0 && codeKey
            && !PlatformAlias::samePlatform(*codeKey, option.platform)) {
            continue;
        }
        if (missing > 0 && !(ow.size() >= 4 && missing == 1)) {
            if (!partlyShown) {
                if (longExact > 0) unshown.emplace_back(matchedWords, platformShown);
                continue;
            }
            // The words read all stand in one line that goes on with other words: that line is
            // some other text ("GLOBAL STAR SOFTWARE", a publisher), not the title read in part.
            const bool otherText =
                std::any_of(titleLines.begin(), titleLines.end(), [&](const Words& l) {
                    const bool holdsAll =
                        std::all_of(ow.begin(), ow.end(), [&](const std::string& w) {
                            return EvidenceWords::isNumberWord(w) || !holds(textWords, w)
                                   || std::find(l.begin(), l.end(), w) != l.end();
                        });
                    return holdsAll && std::any_of(l.begin(), l.end(), [&](const std::string& w) {
                               return w.size() >= 4
                                      && std::none_of(
                                          ow.begin(), ow.end(), [&](const std::string& t) {
                                              return t == w || EvidenceWords::nearMatch(w, t);
                                          });
                           });
                });
            if (otherText) continue;
            relaxed = true;
        }
        // Short words and numbers are everywhere on a label ("64", "2", "500"): a long word found
        // exactly carries the match, unless a title of short words shows whole.
        const bool carried = longExact > 0 || relaxed;
        const bool wholeShortTitle =
            exact == static_cast<int32_t>(ow.size()) && ow.size() >= 2
            && std::none_of(ow.begin(), ow.end(),
                            [](const std::string& w) { return EvidenceWords::isNumberWord(w); });
        if (!carried && !wholeShortTitle) continue;
        int32_t evidence = 0;
        if (codeKey && PlatformAlias::samePlatform(*codeKey, option.platform)) {
            evidence = 2;
        } else if (brands.contains(option.platform)) {
            evidence = 1;
        }
        // Without any word of the platform, a guess stays among the common platforms, a title
        // of one word names nothing ("Racing" read off "N-Gen Racing"), and a word read nearly
        // counts only beside two long words read exactly ("Road" and "oad" off a book's cover
        // are no "Road Toad").
        if (!namedKey && !codeKey && evidence == 0
            && (commonness(option.platform) == 0 || ow.size() == 1
                || (matched > exact && longExact < 2))) {
            continue;
        }
        const Score score{matched,
                          named,
                          -missing,
                          evidence,
                          CatalogDataSource::isNonRetail(option) ? 0 : 1,
                          exact,
                          commonness(option.platform),
                          -static_cast<int32_t>(option.title.size())};
        scored.emplace_back(i, score);
        matchedOf[i] = std::move(matchedWords);
        if (relaxed) relaxedAt.insert(i);
        if (!bestAt || score > best) {
            bestAt = i;
            best = score;
        }
    }
    if (!bestAt) return std::nullopt;
    // Two options are one title when they spell one row, or their title keys are one.
    const auto sameTitle = [&](std::size_t a, std::size_t b) {
        return rowOf[a] == rowOf[b]
               || CatalogTitleNormalizer::normalize(options[a].title)
                      == CatalogTitleNormalizer::normalize(options[b].title);
    };
    // The words that name a short title are part of a longer one that shows more of its words
    // ("Ninja Master" in "Shinobi III: Return of the Ninja Master" with the numeral misread): the
    // label more likely shows the longer one, badly read. A number more is no more words shown.
    const Words& bestWords = matchedOf[*bestAt];
    const auto wordCount = [](const Words& words) {
        return std::count_if(words.begin(), words.end(),
                             [](const std::string& w) { return !EvidenceWords::isNumberWord(w); });
    };
    // Nor does a title shown whole off the label's platform where a title of that platform
    // holds the same words and more ("Mega Man" for the NES on a Game Boy label of "Mega Man III").
    const bool bestShown =
        best.namedPlatform > 0
        || (codeKey && PlatformAlias::samePlatform(*codeKey, options[*bestAt].platform));
    for (const auto& [longer, longerShown] : unshown) {
        const auto more = wordCount(longer) - wordCount(bestWords);
        if ((more > 0 || (more == 0 && longerShown && !bestShown))
            && std::all_of(bestWords.begin(), bestWords.end(), [&](const std::string& w) {
                   return std::find(longer.begin(), longer.end(), w) != longer.end();
               })) {
            return std::nullopt;
        }
    }
    // A title taken on part of its words or a misread one names nothing where another title
    // fits the same words as well.
    if (relaxedAt.contains(*bestAt)) {
        for (const auto& [at, score] : scored) {
            if (score.matched == best.matched && !sameTitle(at, *bestAt)) {
                return std::nullopt;
            }
        }
    }
    // Two titles that the label shows alike ("Phantasy Star" over "Il" and "Iv"): either may be
    // the one printed.
    for (const auto& [at, score] : scored) {
        if (score.matched == best.matched && score.namedPlatform == best.namedPlatform
            && score.negMissing == best.negMissing
            && score.platformEvidence == best.platformEvidence && score.retail == best.retail
            && score.exact == best.exact && !sameTitle(at, *bestAt)) {
            return std::nullopt;
        }
    }
    // Nothing on the label tells the platform apart from another one the title fits as well on:
    // a guess by commonness would name the wrong game as often as not.
    for (const auto& [at, score] : scored) {
        if (options[at].platform != options[*bestAt].platform && score.matched == best.matched
            && score.namedPlatform == best.namedPlatform && score.negMissing == best.negMissing
            && score.platformEvidence == best.platformEvidence && score.retail == best.retail) {
            return std::nullopt;
        }
    }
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
    std::optional<std::string> logged = platformKey;
    if (!logged) logged = namedPlatform(text);
    util::AppLog::log(TAG, [&] {
        std::string line(text);
        std::replace(line.begin(), line.end(), '\n', '|');
        return "fallback OCR text='" + std::string(util::takeUtf16(line, LOGGED_TEXT_CHARS))
               + "' platform=" + logged.value_or("null");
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
        .add("namedPlatform", score.namedPlatform)
        .add("negMissing", score.negMissing)
        .add("platformEvidence", score.platformEvidence)
        .add("retail", score.retail)
        .add("exact", score.exact)
        .add("commonness", score.commonness)
        .add("negLength", score.negLength)
        .str();
}

}  // namespace cartavo::data
