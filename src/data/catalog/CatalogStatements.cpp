#include "data/catalog/CatalogStatements.h"

#include <stdexcept>

#include "data/catalog/TitleText.h"
#include "data/db/Statement.h"

namespace cartavo::data {
namespace {

constexpr std::string_view WORD_PAIR =
    "(('-' || c.title_normalized || '-') LIKE ? ESCAPE '\\' OR "
    "('-' || COALESCE(c.alt_title_normalized, '') || '-') LIKE ? ESCAPE '\\')";

// How `catalog_words` finds the rows a pattern can match: words beginning with a text, or one
// word exactly (the first piece of a sequence, or a whole word). None: no title key can match.
struct WordLookup {
    std::string word;
    bool prefix = false;
};

std::optional<WordLookup> lookupOf(const CatalogLookup::WordMatch& match) {
    const std::string text = lowerAscii(match.text);
    const size_t hyphen = text.find('-');
    std::string first = text.substr(0, hyphen);
    if (first.empty()) return std::nullopt;
    for (const char c : text) {
        if (!isKeyChar(static_cast<unsigned char>(c)) && c != '-') return std::nullopt;
    }
    return WordLookup{std::move(first), !match.wholeWord && hyphen == std::string::npos};
}

std::string_view rankColumn(std::string_view preferredRegion) {
    return preferredRegion == "europe" ? "release_rank_europe" : "release_rank_usa";
}

std::string placeholders(size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
    return text;
}

}  // namespace

void CatalogStatements::Built::bindTo(db::Statement& statement) const {
    int index = 1;
    for (const Parameter& parameter : parameters) {
        if (const auto* text = std::get_if<std::string>(&parameter)) {
            statement.bindText(index++, *text);
        } else {
            statement.bindLong(index++, std::get<int64_t>(parameter));
        }
    }
}

std::string CatalogStatements::likeEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\\' || c == '%' || c == '_') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void CatalogStatements::requireFromLine(std::string_view baseSelect) {
    const size_t first = baseSelect.find(FROM_LINE);
    if (first == std::string_view::npos
        || baseSelect.find(FROM_LINE, first + 1) != std::string_view::npos) {
        throw std::invalid_argument("the catalog's base SELECT must hold its FROM line once");
    }
}

std::string CatalogStatements::byPlatformAndTitle(std::string_view baseSelect) {
    std::string sql(baseSelect);
    sql += "\nWHERE c.platform = ? AND (c.title_normalized = ? OR c.alt_title_normalized = ?)";
    return sql;
}

std::optional<CatalogStatements::Built> CatalogStatements::searchTitles(
    std::string_view baseSelect, const CatalogLookup::Query& query,
    std::string_view preferredRegion, const std::optional<std::string>& platform, int32_t limit) {
    requireFromLine(baseSelect);
    Built built;
    auto& p = built.parameters;

    // The candidates: for every word, the rows that hold one of its alternatives' first words.
    std::string candidates;
    for (const auto& alternatives : query.words) {
        std::string conditions;
        for (const CatalogLookup::WordMatch& alternative : alternatives) {
            const auto lookup = lookupOf(alternative);
            if (!lookup) continue;
            if (!conditions.empty()) conditions += " OR ";
            if (lookup->prefix) {
                // Title-key words hold only a-z and 0-9, all of them below "{".
                conditions += "(word >= ? AND word < ?)";
                p.emplace_back(lookup->word);
                p.emplace_back(lookup->word + "{");
            } else {
                conditions += "word = ?";
                p.emplace_back(lookup->word);
            }
        }
        if (conditions.empty()) return std::nullopt;
        if (!candidates.empty()) candidates += "\nINTERSECT\n";
        // The rank rides along: it is a function of the row, so the intersection keeps it.
        candidates += "SELECT game_id, " + std::string(rankColumn(preferredRegion))
                      + " FROM catalog_words WHERE (" + conditions + ")";
        if (platform) {
            candidates += " AND platform = ?";
            p.emplace_back(*platform);
        }
    }
    if (candidates.empty()) return std::nullopt;

    const std::string column =
        ", MIN((candidates.release_rank * 10000 + COALESCE(c.release_year, 9999)) * 4294967296 + "
        "c.id) AS representative";
    std::string select(baseSelect);
    select.replace(select.find(FROM_LINE), FROM_LINE.size(),
                   column + "\nFROM candidates CROSS JOIN catalog_games c");

    std::string& sql = built.sql;
    sql = "WITH candidates(id, release_rank) AS (\n" + candidates + ")\n" + select;
    sql += "\nWHERE c.id = candidates.id AND ";
    if (platform) {
        sql += "c.platform = ? AND ";
        p.emplace_back(*platform);
    }
    bool firstWord = true;
    for (const auto& alternatives : query.words) {
        if (!firstWord) sql += " AND ";
        firstWord = false;
        sql += '(';
        bool firstAlternative = true;
        for (const CatalogLookup::WordMatch& alternative : alternatives) {
            if (!firstAlternative) sql += " OR ";
            firstAlternative = false;
            sql += WORD_PAIR;
            std::string pattern =
                "%-" + likeEscaped(alternative.text) + (alternative.wholeWord ? "-%" : "%");
            p.emplace_back(pattern);
            p.emplace_back(std::move(pattern));
        }
        sql += ')';
    }
    sql += "\nGROUP BY c.platform, c.title_normalized";

    const std::string in = placeholders(query.spellings.size());
    sql += "\nORDER BY CASE WHEN c.title_normalized IN (" + in + ") OR c.alt_title_normalized IN ("
           + in + ") THEN 0";
    std::string starts;
    for (size_t i = 0; i < query.spellings.size(); ++i) {
        starts += i == 0 ? "c.title_normalized LIKE ? ESCAPE '\\'"
                         : " OR c.title_normalized LIKE ? ESCAPE '\\'";
    }
    sql += "\nWHEN " + (starts.empty() ? std::string("0") : starts) + " THEN 1 ELSE 2 END,";
    sql += "\nlength(c.title_normalized), c.id";
    sql += "\nLIMIT ?";
    for (int round = 0; round < 2; ++round) {
        for (const std::string& spelling : query.spellings) p.emplace_back(spelling);
    }
    for (const std::string& spelling : query.spellings)
        p.emplace_back(likeEscaped(spelling) + "-%");
    p.emplace_back(static_cast<int64_t>(limit));
    return built;
}

CatalogStatements::Built CatalogStatements::wordHits(const std::vector<std::string>& words,
                                                     std::string_view preferredRegion,
                                                     const std::optional<std::string>& platform) {
    Built built;
    built.sql = "SELECT game_id, word, group_id, key_length, "
                + std::string(rankColumn(preferredRegion)) + " FROM catalog_words WHERE word IN ("
                + placeholders(words.size()) + ")";
    for (const std::string& word : words) built.parameters.emplace_back(word);
    if (platform) {
        built.sql += " AND platform = ?";
        built.parameters.emplace_back(*platform);
    }
    return built;
}

CatalogStatements::Built CatalogStatements::sequenceHits(
    const std::string& sequence, std::string_view preferredRegion,
    const std::optional<std::string>& platform) {
    Built built;
    built.sql = "SELECT w.game_id, w.word, w.group_id, w.key_length, w."
                + std::string(rankColumn(preferredRegion))
                + " FROM catalog_words w CROSS JOIN catalog_games c WHERE w.word = ?";
    built.parameters.emplace_back(sequence.substr(0, sequence.find('-')));
    if (platform) {
        built.sql += " AND w.platform = ?";
        built.parameters.emplace_back(*platform);
    }
    built.sql += " AND c.id = w.game_id AND ";
    built.sql += WORD_PAIR;
    std::string pattern = "%-" + likeEscaped(sequence) + "-%";
    built.parameters.emplace_back(pattern);
    built.parameters.emplace_back(std::move(pattern));
    return built;
}

CatalogStatements::Built CatalogStatements::gamesById(std::string_view baseSelect,
                                                      const std::vector<int64_t>& ids) {
    Built built;
    built.sql = std::string(baseSelect) + "\nWHERE c.id IN (" + placeholders(ids.size()) + ")";
    for (const int64_t id : ids) built.parameters.emplace_back(id);
    return built;
}

}  // namespace cartavo::data
