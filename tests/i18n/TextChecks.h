#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/AppLanguage.h"
#include "i18n/AppStrings.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::i18n::testing {

/// The bytes of a text in hex ("31 2C 35 E2 80 AF 25"), so that a failed comparison of
/// typography shows which space or dash is wrong.
inline std::string bytesOf(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", c);
        if (!out.empty()) out += ' ';
        out += byte;
    }
    return out;
}

/// The five bundles in the order of the language setting.
inline std::array<const AppStrings*, 5> allBundles() {
    return {&englishStrings(), &germanStrings(), &frenchStrings(), &italianStrings(),
            &spanishStrings()};
}

inline std::string_view nameOf(const AppStrings& bundle) {
    return domain::nameOf(bundle.language());
}

inline size_t countOf(std::string_view text, std::string_view piece) {
    size_t n = 0;
    for (size_t pos = text.find(piece); pos != std::string_view::npos;
         pos = text.find(piece, pos + piece.size())) {
        ++n;
    }
    return n;
}

// A whole word, so that "Annulla" and "nulle part" pass.
inline bool containsWord(std::string_view text, std::string_view word) {
    const auto isAsciiLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    for (size_t pos = text.find(word); pos != std::string_view::npos;
         pos = text.find(word, pos + 1)) {
        const bool startsWord = pos == 0 || !isAsciiLetter(text[pos - 1]);
        const size_t end = pos + word.size();
        const bool endsWord = end == text.size() || !isAsciiLetter(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

// Every place where `mark` stands and what precedes it is not `before`.
inline bool eachPrecededBy(std::string_view text, std::string_view mark, std::string_view before) {
    for (size_t pos = text.find(mark); pos != std::string_view::npos;
         pos = text.find(mark, pos + 1)) {
        if (pos < before.size() || text.substr(pos - before.size(), before.size()) != before) {
            return false;
        }
    }
    return true;
}

inline bool eachFollowedBy(std::string_view text, std::string_view mark, std::string_view after) {
    for (size_t pos = text.find(mark); pos != std::string_view::npos;
         pos = text.find(mark, pos + 1)) {
        if (text.substr(pos + mark.size(), after.size()) != after) return false;
    }
    return true;
}

/// What is wrong with one text of `language`: empty, the word null, three full stops, bad UTF-8,
/// curly apostrophes, white space at an end, a double space, and the language's own rules for
/// quotation marks, no-break spaces, the percent sign and Spanish opening marks.
inline std::vector<std::string> problemsOf(domain::AppLanguage language, std::string_view member,
                                           std::string_view text) {
    constexpr std::string_view NBSP = "\u00A0";
    std::vector<std::string> problems;
    const auto fail = [&](const char* what) {
        problems.emplace_back(what);
    };
    if (text.empty()) fail("empty");
    if (!util::isValidUtf8(text)) fail("not UTF-8");
    if (containsWord(text, "null")) fail("contains the word null");
    if (text.find("...") != std::string_view::npos) fail("three full stops instead of U+2026");
    if (text.find("\u2019") != std::string_view::npos
        || text.find("\u2018") != std::string_view::npos) {
        fail("curly apostrophe instead of U+0027");
    }
    if (util::trim(text) != text) fail("white space at an end");
    for (std::string_view spaced : {" .", " ,", " ;", " :", " ?", " !", " )", "( ", " '"}) {
        if (text.find(spaced) != std::string_view::npos) fail("plain space before punctuation");
    }
    for (std::string_view pair : {"()", "[]", "\"\"", "\u201C\u201D", "\u201E\u201C",
                                  "\u00AB\u00BB", "\u00AB\u00A0\u00A0\u00BB"}) {
        if (text.find(pair) != std::string_view::npos) fail("empty brackets or quotation marks");
    }
    // The lot bar's link is set off by three spaces on purpose.
    if (member != "scan.lotBar" && text.find("  ") != std::string_view::npos) fail("double space");
    if (text.find(" \u00A0") != std::string_view::npos
        || text.find("\u00A0 ") != std::string_view::npos) {
        fail("space beside a no-break space");
    }
    switch (language) {
        case domain::AppLanguage::ENGLISH:
            if (countOf(text, "\u201C") != countOf(text, "\u201D"))
                fail("unpaired quotation marks");
            if (text.find(" %") != std::string_view::npos) fail("space before %");
            break;
        case domain::AppLanguage::GERMAN:
            if (text.find('"') != std::string_view::npos) fail("straight quotation marks");
            if (countOf(text, "\u201E") != countOf(text, "\u201C"))
                fail("unpaired quotation marks");
            break;
        case domain::AppLanguage::FRENCH:
            if (text.find('"') != std::string_view::npos) fail("straight quotation marks");
            for (std::string_view mark : {"?", ":", ";", "!"}) {
                if (!eachPrecededBy(text, mark, NBSP)) fail("no U+00A0 before ? : ; or !");
            }
            if (!eachFollowedBy(text, "\u00AB", NBSP) || !eachPrecededBy(text, "\u00BB", NBSP)) {
                fail("no U+00A0 inside guillemets");
            }
            if (!eachPrecededBy(text, "%", "\u202F")) fail("no U+202F before %");
            break;
        case domain::AppLanguage::ITALIAN:
            if (text.find('"') != std::string_view::npos) fail("straight quotation marks");
            if (countOf(text, "\u201C") != countOf(text, "\u201D"))
                fail("unpaired quotation marks");
            if (text.find(" %") != std::string_view::npos) fail("space before %");
            break;
        case domain::AppLanguage::SPANISH:
            if (text.find('"') != std::string_view::npos) fail("straight quotation marks");
            if (countOf(text, "\u00BF") != countOf(text, "?")) fail("question without U+00BF");
            if (countOf(text, "\u00A1") != countOf(text, "!")) fail("exclamation without U+00A1");
            if (text.find("\u00AB ") != std::string_view::npos
                || text.find("\u00AB\u00A0") != std::string_view::npos
                || text.find(" \u00BB") != std::string_view::npos) {
                fail("space inside guillemets");
            }
            break;
        case domain::AppLanguage::SYSTEM: break;
    }
    return problems;
}

}  // namespace cartavo::i18n::testing
