// How often the listing rules agree with a collector's verdict on a table of listing titles in
// every market. The table is a benchmark, not a list of expectations: the test prints the share
// of agreement per market and every disagreement, and fails only on a malformed table.

#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "data/pricing/ebay/EbayListingClassifier.h"

namespace cartavo::data {
namespace {

struct Row {
    int line = 0;
    std::string market, game, platform, region, condition, conditionId, listing, verdict;
};

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// A verdict of the table is LOOSE, CIB or NEW, or "reject: " with a reason.
bool isVerdict(const std::string& text) {
    return text == "LOOSE" || text == "CIB" || text == "NEW"
           || (text.rfind("reject: ", 0) == 0 && text.size() > 8);
}

std::vector<Row> readTable(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<Row> rows;
    bool header = true;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> f = fieldsOf(line);
        EXPECT_EQ(f.size(), 8U) << path << ":" << number << ": " << line;
        if (f.size() != 8) continue;
        EXPECT_TRUE(isVerdict(f[7])) << path << ":" << number << ": " << f[7];
        rows.push_back({number, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
    }
    return rows;
}

// The table's form of a verdict: the condition, or "reject" (the reasons are not compared).
std::string collectorForm(const EbayListingClassifier::Verdict& verdict) {
    if (const auto* c = std::get_if<EbayListingClassifier::Comparable>(&verdict)) {
        return std::string(domain::nameOf(c->condition));
    }
    return "reject";
}

void printAgreement(const std::string& path) {
    const std::vector<Row> rows = readTable(path);
    ASSERT_FALSE(rows.empty()) << path;
    std::map<std::string, std::pair<int, int>> byMarket;  // agreed, total
    int agreed = 0;
    std::ostringstream misses;
    for (const Row& row : rows) {
        const domain::RecognizedGame game{
            .title = row.game,
            .platform = row.platform,
            .region = row.region.empty() ? std::nullopt : std::optional(row.region)};
        const auto optional = [](const std::string& text) {
            return text.empty() ? std::nullopt : std::optional<std::string_view>(text);
        };
        const auto verdict = EbayListingClassifier::classify(
            row.listing, optional(row.condition), optional(row.conditionId), game, false);
        const std::string expected = row.verdict.rfind("reject", 0) == 0 ? "reject" : row.verdict;
        const bool same = collectorForm(verdict) == expected;
        auto& [marketAgreed, marketTotal] = byMarket[row.market];
        ++marketTotal;
        if (same) {
            ++marketAgreed;
            ++agreed;
        } else {
            misses << "  line " << row.line << " " << row.market << " [" << row.game << " / "
                   << row.platform << "] \"" << row.listing << "\": collector " << row.verdict
                   << ", rules " << toString(verdict) << "\n";
        }
    }
    const auto percent = [](int part, int whole) {
        return 100.0 * part / whole;
    };
    std::cout << std::fixed << std::setprecision(1) << path
              << "\nAgreement with the collector: " << agreed << "/" << rows.size() << " = "
              << percent(agreed, static_cast<int>(rows.size())) << "%\n";
    for (const auto& [market, counts] : byMarket) {
        std::cout << "  " << market << ": " << counts.first << "/" << counts.second << " = "
                  << percent(counts.first, counts.second) << "%\n";
    }
    std::cout << "Disagreements:\n" << misses.str();
}

TEST(EbayListingAgreementTest, PrintsTheShareOfAgreementPerMarket) {
    printAgreement(LISTING_VERDICTS_TABLE);
}

// Titles written after the rules were mended, never used to tune them.
TEST(EbayListingAgreementTest, PrintsTheShareOnTitlesTheRulesWereNotTunedOn) {
    printAgreement(LATER_LISTING_VERDICTS_TABLE);
}

}  // namespace
}  // namespace cartavo::data
