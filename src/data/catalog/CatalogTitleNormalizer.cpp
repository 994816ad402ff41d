#include "data/catalog/CatalogTitleNormalizer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/catalog/TitleText.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

// Each row: the characters (UTF-8, blank-separated) and the letter they fold to.
// clang-format off
constexpr std::array<std::pair<std::string_view, char>, 23> FOLD_ROWS{{
    {"À Á Â Ã Ä Å Ā Ă Ą", 'A'},
    {"à á â ã ä å ā ă ą", 'a'},
    {"Ç Ć Č", 'C'},
    {"ç ć č", 'c'},
    {"È É Ê Ë Ē Ĕ Ė Ę Ě", 'E'},
    {"è é ê ë ē ĕ ė ę ě", 'e'},
    {"Ì Í Î Ï Ĩ Ī Ĭ Į İ", 'I'},
    {"ì í î ï ĩ ī ĭ į ı", 'i'},
    {"Ñ Ń Ň", 'N'},
    {"ñ ń ň", 'n'},
    {"Ò Ó Ô Õ Ö Ø Ō Ŏ Ő", 'O'},
    {"ò ó ô õ ö ø ō ŏ ő", 'o'},
    {"Š Ś Ş Ŝ Ș", 'S'},
    {"š ś ş ŝ ș", 's'},
    {"Ù Ú Û Ü Ũ Ū Ŭ Ů Ű Ų", 'U'},
    {"ù ú û ü ũ ū ŭ ů ű ų", 'u'},
    {"Ý Ÿ", 'Y'},
    {"ý ÿ", 'y'},
    {"Ž Ź Ż", 'Z'},
    {"ž ź ż", 'z'},
    {"ß", 's'},
    {"Æ", 'A'},
    {"æ", 'a'},
}};
// clang-format on

// Every remark from `open` to the next `close` becomes one blank. Remarks do not nest: the first
// closing character ends one; an opening character without a closing one after it stays.
std::string replaceRemarks(std::string_view text, char open, char close) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find(open, pos);
        if (start == std::string_view::npos) break;
        const size_t end = text.find(close, start + 1);
        if (end == std::string_view::npos) break;
        out.append(text.substr(pos, start - pos));
        out += ' ';
        pos = end + 1;
    }
    out.append(text.substr(pos));
    return out;
}

// The article pattern "^(the|a|an)\s+(.+)$", ignoring case: the article's length, or 0.
size_t articleLength(std::string_view title) noexcept {
    for (const std::string_view article : {"the", "a", "an"}) {
        if (title.size() <= article.size()) continue;
        bool same = true;
        for (size_t i = 0; i < article.size() && same; ++i) {
            same = lowerAscii(title[i]) == article[i];
        }
        if (same && isPatternSpace(title[article.size()])) return article.size();
    }
    return 0;
}

}  // namespace

const std::unordered_map<char32_t, char>& CatalogTitleNormalizer::foldTable() {
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> built;
        for (const auto& [characters, letter] : FOLD_ROWS) {
            for (size_t pos = 0; pos < characters.size();) {
                const char32_t cp = util::decodeUtf8(characters, pos);
                if (cp != ' ') built.emplace(cp, letter);
            }
        }
        return built;
    }();
    return table;
}

std::string CatalogTitleNormalizer::normalize(std::string_view title) {
    if (util::isBlank(title)) return {};
    const std::string composed = util::toNfc(title);
    const std::string plain = replaceRemarks(replaceRemarks(composed, '(', ')'), '[', ']');
    const auto& fold = foldTable();

    std::string key;
    key.reserve(plain.size());
    bool separated = false;
    auto appendWordChar = [&](char c) {
        if (separated && !key.empty()) key += '-';
        separated = false;
        key += c;
    };
    for (size_t pos = 0; pos < plain.size();) {
        char32_t cp = util::decodeUtf8(plain, pos);
        if (cp >= 'A' && cp <= 'Z') {
            cp = cp - 'A' + 'a';
        } else if (cp >= 0x80) {
            cp = util::lowercaseSimple(cp);
            if (const auto it = fold.find(cp); it != fold.end())
                cp = static_cast<char32_t>(it->second);
        }
        if (isKeyChar(cp)) {
            appendWordChar(static_cast<char>(cp));
        } else if (cp == '&') {
            separated = true;
            for (const char c : std::string_view("and")) appendWordChar(c);
            separated = true;
        } else {
            separated = true;
        }
    }
    return key;
}

std::vector<std::string> CatalogTitleNormalizer::spellings(std::string_view title) {
    std::string key = normalize(title);
    if (key.empty()) return {};
    std::vector<std::string> keys{std::move(key)};

    const std::string_view trimmed = util::trim(title);
    const size_t length = articleLength(trimmed);
    if (length == 0) return keys;
    size_t restStart = length;
    while (restStart < trimmed.size() && isPatternSpace(trimmed[restStart])) ++restStart;
    const std::string_view rest = trimmed.substr(restStart);
    if (rest.empty() || hasLineTerminator(rest)) return keys;

    // The rest splits once, at its first ":" or " - ": main title and subtitle. Blanks around
    // the split do not reach the key, so only its place matters.
    const size_t colon = rest.find(':');
    const size_t dash = rest.find(" - ");
    const size_t split = std::min(colon, dash);

    std::string text(split == std::string_view::npos ? rest : rest.substr(0, split));
    text += ", ";
    const std::string_view article = trimmed.substr(0, length);
    text += static_cast<char>(article[0] >= 'a' ? article[0] - 'a' + 'A' : article[0]);
    text.append(article.substr(1));
    if (split != std::string_view::npos) {
        text += " - ";
        text.append(rest.substr(split + (split == colon ? 1 : 3)));
    }
    std::string second = normalize(text);
    if (second != keys.front()) keys.push_back(std::move(second));
    return keys;
}

}  // namespace cartavo::data
