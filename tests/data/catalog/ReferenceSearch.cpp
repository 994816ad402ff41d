#include "ReferenceSearch.h"

#include "data/catalog/CatalogDataSource.h"

namespace cartavo::testing {
namespace {

const std::string PAIR =
    "(('-' || c.title_normalized || '-') LIKE ? ESCAPE '\\' OR "
    "('-' || COALESCE(c.alt_title_normalized, '') || '-') LIKE ? ESCAPE '\\')";

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}

std::string regionGroup(const std::string& preferred) {
    return preferred == "europe"
               ? "(c.region = 'europe' OR c.region LIKE 'europe-%' OR c.region LIKE '%-europe' OR "
                 "c.region = 'uk' OR c.region LIKE '%-uk' OR c.region = 'australia' OR c.region "
                 "LIKE 'australia-%')"
               : "(c.region = 'usa' OR c.region LIKE 'usa-%')";
}

std::string rank(const std::string& preferred) {
    return "(CASE WHEN c.no_intro_name LIKE '%(Pirate)%' OR c.no_intro_name LIKE '%(Unl)%' THEN 10 "
           "ELSE 0 END + CASE WHEN c.no_intro_name LIKE '%(Beta%' OR c.no_intro_name LIKE "
           "'%(Proto%' "
           "OR c.no_intro_name LIKE '%(Demo%' OR c.no_intro_name LIKE '%(Sample%' OR "
           "c.no_intro_name LIKE '%(Kiosk%' OR c.no_intro_name LIKE '%(Debug%' OR "
           "c.no_intro_name LIKE '%(Taikenban%' THEN 5 ELSE 0 END + CASE WHEN "
           + regionGroup(preferred) + " THEN 0 WHEN c.region = 'world' THEN 1 ELSE 2 END)";
}

std::string withColumn(const std::string& column) {
    std::string sql(data::CatalogDataSource::BASE_SELECT);
    sql.replace(sql.find("\nFROM catalog_games c"), 21, column + "\nFROM catalog_games c");
    return sql;
}

}  // namespace

void ReferenceSearch::open(const std::filesystem::path& file) {
    connection_ = data::db::Connection::open(file, data::db::OpenMode::ReadOnly);
}

std::vector<int64_t> ReferenceSearch::run(const std::string& sql,
                                          const std::vector<std::string>& texts,
                                          const std::optional<std::string>& platform,
                                          int32_t limit) {
    data::db::Statement s = connection_->prepare(sql);
    int index = 1;
    if (platform) s.bindText(index++, *platform);
    for (const std::string& text : texts) s.bindText(index++, text);
    s.bindLong(index, limit);
    std::vector<int64_t> ids;
    while (s.step()) ids.push_back(s.getLong(0));
    return ids;
}

std::vector<int64_t> ReferenceSearch::words(std::vector<std::string> words,
                                            const std::string& preferred,
                                            const std::optional<std::string>& platform,
                                            int32_t limit) {
    std::erase(words, std::string());
    if (words.empty()) return {};
    std::string score;
    std::vector<std::string> patterns;
    for (const std::string& w : words) {
        score += (score.empty() ? "" : " + ") + PAIR;
        patterns.push_back("%-" + escaped(w) + "-%");
        patterns.push_back(patterns.back());
    }
    const std::vector<std::string> first = patterns;
    patterns.insert(patterns.end(), first.begin(), first.end());
    const std::string sql =
        withColumn(", MIN(" + rank(preferred) + " * 4294967296 + c.id) AS release_rank")
        + "\nWHERE " + (platform ? "c.platform = ?" : "1") + " AND (" + score + ") > 0"
        + "\nGROUP BY c.platform, c.title_normalized\nORDER BY (" + score
        + ") DESC, length(c.title_normalized) ASC, c.id\nLIMIT ?";
    return run(sql, patterns, platform, limit);
}

std::vector<int64_t> ReferenceSearch::titles(const data::CatalogLookup::Query& q,
                                             const std::string& preferred,
                                             const std::optional<std::string>& platform,
                                             int32_t limit) {
    if (q.words.empty()) return {};
    std::string where;
    std::vector<std::string> texts;
    for (const auto& alternatives : q.words) {
        std::string word;
        for (const auto& a : alternatives) {
            word += (word.empty() ? "" : " OR ") + PAIR;
            texts.push_back("%-" + escaped(a.text) + (a.wholeWord ? "-%" : "%"));
            texts.push_back(texts.back());
        }
        where += (where.empty() ? "" : " AND ") + ("(" + word + ")");
    }
    std::string in;
    std::string starts;
    for (size_t i = 0; i < q.spellings.size(); ++i) {
        in += i == 0 ? "?" : ", ?";
        starts += i == 0 ? "" : " OR ";
        starts += "c.title_normalized LIKE ? ESCAPE '\\'";
    }
    for (int round = 0; round < 2; ++round)
        texts.insert(texts.end(), q.spellings.begin(), q.spellings.end());
    for (const auto& s : q.spellings) texts.push_back(escaped(s) + "-%");
    const std::string sql =
            withColumn(", MIN((" + rank(preferred)
                       + " * 10000 + COALESCE(c.release_year, 9999)) * 4294967296 + c.id) AS "
                         "representative")
            + "\nWHERE " + (platform ? "c.platform = ? AND " : "") + where
            + "\nGROUP BY c.platform, c.title_normalized\nORDER BY CASE WHEN c.title_normalized "
              "IN (" + in + ") OR c.alt_title_normalized IN (" + in + ") THEN 0\nWHEN " + starts
            + " THEN 1 ELSE 2 END,\nlength(c.title_normalized), c.id\nLIMIT ?";
    return run(sql, texts, platform, limit);
}

std::vector<int64_t> idsOf(const std::vector<domain::CatalogGame>& games) {
    std::vector<int64_t> ids;
    for (const auto& g : games) ids.push_back(g.id);
    return ids;
}

}  // namespace cartavo::testing
