#include "domain/export/OwnCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "util/json/AppJson.h"

namespace cartavo::domain {
namespace {

using Rows = std::vector<std::vector<std::string>>;

constexpr std::string_view BOM = "\xEF\xBB\xBF";
const std::string HEADER_LINE =
    "Title,Console,Region,Condition,Qty,Value each,Total value,Value currency,Paid each,"
    "Paid currency,Notes,Valued on,Added on";

util::Instant at(const char* text) {
    return util::Instant::parse(text).value();
}
util::TimeZone zone(const char* id) {
    return util::TimeZone::of(id).value();
}

OwnedItem item(std::string title, std::string platform,
               ItemCondition condition = ItemCondition::LOOSE) {
    return OwnedItem{.title = std::move(title),
                     .platform = std::move(platform),
                     .condition = condition,
                     .addedAt = at("2025-03-07T12:00:00Z")};
}

// The cells of each line after the header, split naively: for items whose cells need no quotes.
Rows bodyOf(const std::string& text) {
    Rows rows;
    const std::string body = text.substr(BOM.size() + HEADER_LINE.size() + 2);
    size_t start = 0;
    while (start < body.size()) {
        const size_t end = body.find("\r\n", start);
        std::vector<std::string> cells;
        std::string line = body.substr(start, end - start);
        size_t from = 0;
        for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
            cells.push_back(line.substr(from, comma - from));
        }
        cells.push_back(line.substr(from));
        rows.push_back(cells);
        start = end + 2;
    }
    return rows;
}

TEST(OwnCsvTest, AnEmptyCollectionIsTheHeaderAlone) {
    EXPECT_EQ(OwnCsv::write({}, util::TimeZone::utc()), std::string(BOM) + HEADER_LINE + "\r\n");
}

TEST(OwnCsvTest, CellsOfAnItem) {
    OwnedItem full = item("Zelda", "NES", ItemCondition::CIB);
    full.region = "PAL";
    full.quantity = 3;
    full.valueCents = 1999;
    full.valueCurrency = "EUR";
    full.pricePaidCents = 0;  // paid nothing is still a price
    full.pricePaidCurrency = "GBP";
    full.notes = "gift";
    full.valuedAt = at("2025-03-01T08:00:00Z");

    OwnedItem bare = item("Metroid", "NES");
    bare.valueCurrency = "EUR";                  // no value: its currency is not shown either
    bare.valuedAt = at("2025-02-01T08:00:00Z");  // the date stands on its own

    OwnedItem amounts = item("Amounts", "A");
    amounts.valueCents = 5;
    amounts.quantity = 20000;
    amounts.pricePaidCents = 1234;

    EXPECT_EQ(bodyOf(OwnCsv::write(std::vector{full, bare, amounts}, util::TimeZone::utc())),
              (Rows{
                  {"Amounts", "A", "", "Loose", "20000", "0.05", "1000.00", "USD", "12.34", "USD",
                   "", "", "2025-03-07"},
                  {"Metroid", "NES", "", "Loose", "1", "", "", "", "", "", "", "2025-02-01",
                   "2025-03-07"},
                  {"Zelda", "NES", "PAL", "Complete in box", "3", "19.99", "59.97", "EUR", "0.00",
                   "GBP", "gift", "2025-03-01", "2025-03-07"},
              }));
}

TEST(OwnCsvTest, CellsAreGuardedAndQuoted) {
    struct Case {
        std::string cell;
        std::string written;
    };
    for (const Case& c : std::vector<Case>{
             {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
             {"+1", "'+1"},
             {"-1", "'-1"},
             {"@cmd", "'@cmd"},
             {" =SUM(A1)", " =SUM(A1)"},  // only the very first character counts
             {"\t=1", "\t=1"},
             {"a,b", "\"a,b\""},
             {"say \"hi\"", "\"say \"\"hi\"\"\""},
             {"line\nbreak", "\"line\nbreak\""},
             {"cr\r\nlf", "\"cr\r\nlf\""},
             {"=1,2", "\"'=1,2\""},  // guarded first, then quoted
             {"", ""},
             {"plain", "plain"},
         }) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(OwnCsv::csvRow(std::vector{c.cell}), c.written);
    }
    EXPECT_EQ(OwnCsv::csvRow(std::vector<std::string>{"a", "", "b c"}), "a,,b c");
}

TEST(OwnCsvTest, RowsSortByConsoleTitleAndCondition) {
    const std::vector<OwnedItem> items{
        item("zelda", "nes", ItemCondition::NEW),
        item("Zelda", "NES", ItemCondition::LOOSE),
        item("Zelda", "Nes", ItemCondition::CIB),
        item("Äpfel", "NES"),  // lower-cased "ä" sorts after every ASCII letter
        item("apple", "NES"),
        item("Beta", "atari"),       // small letters do not sort after capitals
        item("\xEF\xBC\xA1", "Zz"),  // U+FF21 after U+1F600 in UTF-16 order
        item("\xF0\x9F\x98\x80", "Zz"),
        item("same", "Same", ItemCondition::CIB),
        item("SAME", "same", ItemCondition::CIB),  // equal in every key: kept in given order
    };
    Rows titles;
    for (const auto& row : bodyOf(OwnCsv::write(items, util::TimeZone::utc()))) {
        titles.push_back({row[0], row[1], row[3]});
    }
    EXPECT_EQ(titles, (Rows{
                          {"Beta", "atari", "Loose"},
                          {"apple", "NES", "Loose"},
                          {"Zelda", "NES", "Loose"},
                          {"Zelda", "Nes", "Complete in box"},
                          {"zelda", "nes", "New / sealed"},
                          {"Äpfel", "NES", "Loose"},
                          {"same", "Same", "Complete in box"},
                          {"SAME", "same", "Complete in box"},
                          {"\xF0\x9F\x98\x80", "Zz", "Loose"},
                          {"\xEF\xBC\xA1", "Zz", "Loose"},
                      }));
}

TEST(OwnCsvTest, DatesAreLocalToTheZone) {
    OwnedItem early = item("Zelda", "NES");
    early.addedAt = at("2025-03-07T00:30:00Z");
    const std::vector items{early};
    EXPECT_EQ(bodyOf(OwnCsv::write(items, zone("America/New_York")))[0][12], "2025-03-06");
    EXPECT_EQ(bodyOf(OwnCsv::write(items, util::TimeZone::utc()))[0][12], "2025-03-07");
    EXPECT_EQ(OwnCsv::fileName(at("2025-03-07T00:30:00Z"), zone("America/New_York")),
              "cartavo-own-2025-03-06.csv");
    EXPECT_EQ(OwnCsv::fileName(at("2025-03-07T00:30:00Z"), util::TimeZone::utc()),
              "cartavo-own-2025-03-07.csv");
}

// Python's csv module reads the file as a spreadsheet would: the mark is an encoding mark, not
// part of the first cell, every row ends in CR LF, quoted line breaks stay inside their cell.
constexpr const char* PYTHON_READ = R"(
import csv, json, sys
raw = open(sys.argv[1], 'rb').read()
assert raw.startswith(b'\xef\xbb\xbf'), 'no byte-order mark'
assert raw.endswith(b'\r\n'), 'no CR LF at the end'
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    rows = list(csv.reader(f, strict=True))
print(json.dumps(rows))
)";

TEST(OwnCsvTest, PythonsCsvModuleReadsItBack) {
    OwnedItem tricky = item("=HYPERLINK(\"http://x\")", "Super Nintendo, PAL");
    tricky.notes = "first line\nsecond, \"quoted\"\r\nthird";
    tricky.region = "日本";
    tricky.valueCents = 4550;
    OwnedItem plain = item("@risk", "Game Boy", ItemCondition::NEW);
    plain.notes = "-5 points";
    const testing::TempFolder folder;
    const std::string text = OwnCsv::write(std::vector{tricky, plain}, util::TimeZone::utc());
    const std::string path = folder.write("own.csv", {text.begin(), text.end()});

    const auto python = testing::runCommand("python3 -c " + testing::shellQuoted(PYTHON_READ) + " "
                                            + testing::shellQuoted(path));
    ASSERT_EQ(python.exitCode, 0) << python.output;
    const util::JsonValue read = util::AppJson::parse(python.output);
    Rows rows;
    for (const auto& row : read.items()) {
        rows.emplace_back();
        for (const auto& cell : row.items()) rows.back().push_back(cell.text());
    }
    const std::vector<std::string> header(OwnCsv::HEADER.begin(), OwnCsv::HEADER.end());
    EXPECT_EQ(rows, (Rows{
                        header,
                        {"'@risk", "Game Boy", "", "New / sealed", "1", "", "", "", "", "",
                         "'-5 points", "", "2025-03-07"},
                        {"'=HYPERLINK(\"http://x\")", "Super Nintendo, PAL", "日本", "Loose", "1",
                         "45.50", "45.50", "USD", "", "", "first line\nsecond, \"quoted\"\r\nthird",
                         "", "2025-03-07"},
                    }));
}

// LibreOffice's spreadsheet, told the file is UTF-8 CSV, as a user opening it would be asked:
// every cell of the flat ODS it converts to, each as its text, whether it became a formula, and
// its type.
constexpr const char* PYTHON_CELLS = R"(
import json, sys
import xml.etree.ElementTree as ET
t = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
p = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}p'
rows = []
for row in ET.parse(sys.argv[1]).iter(t + 'table-row'):
    cells = []
    for cell in row.findall(t + 'table-cell'):
        text = '\n'.join(''.join(part.itertext()) for part in cell.findall(p))
        formula = cell.get(t + 'formula') is not None
        kind = cell.get('{urn:oasis:names:tc:opendocument:xmlns:office:1.0}value-type', '')
        cells += [[text, formula, kind]] * int(cell.get(t + 'number-columns-repeated', '1'))
    while cells and cells[-1] == ['', False, '']:
        cells.pop()
    if cells:
        rows.append(cells)
print(json.dumps(rows))
)";

TEST(OwnCsvTest, LibreOfficeOpensItWithTheRightColumnsTextAndNoFormula) {
    if (testing::runCommand("command -v soffice").exitCode != 0) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    OwnedItem tricky = item("=1+2", "Super Nintendo, PAL");
    tricky.notes = "first line\nsecond, \"quoted\"";
    tricky.region = "日本";
    tricky.valueCents = 4550;
    const testing::TempFolder folder;
    const std::string text = OwnCsv::write(std::vector{tricky}, util::TimeZone::utc());
    const std::string csv = folder.write("own.csv", {text.begin(), text.end()});

    // A profile of its own, so that no running LibreOffice or earlier run takes part.
    const auto convert = testing::runCommand(
        "soffice -env:UserInstallation=file://" + testing::shellQuoted(folder.file("profile"))
        + " --headless --infilter=CSV:44,34,76,1 --convert-to fods --outdir "
        + testing::shellQuoted(folder.path().string()) + " " + testing::shellQuoted(csv));
    ASSERT_EQ(convert.exitCode, 0) << convert.output;
    const auto cells = testing::runCommand("python3 -c " + testing::shellQuoted(PYTHON_CELLS) + " "
                                           + testing::shellQuoted(folder.file("own.fods")));
    ASSERT_EQ(cells.exitCode, 0) << cells.output;
    const util::JsonValue read = util::AppJson::parse(cells.output);

    Rows rows;
    Rows kinds;
    bool anyFormula = false;
    for (const auto& row : read.items()) {
        rows.emplace_back();
        kinds.emplace_back();
        for (const auto& cell : row.items()) {
            rows.back().push_back(cell.items()[0].text());
            anyFormula = anyFormula || cell.items()[1].text() == "true";
            kinds.back().push_back(cell.items()[2].text());
        }
    }
    EXPECT_FALSE(anyFormula) << "a cell became a formula";
    const std::vector<std::string> header(OwnCsv::HEADER.begin(), OwnCsv::HEADER.end());
    // The quantity and the values are numbers; the guarded title stays text, mark and all.
    EXPECT_EQ(rows, (Rows{header,
                          {"'=1+2", "Super Nintendo, PAL", "日本", "Loose", "1", "45.5", "45.5",
                           "USD", "", "", "first line\nsecond, \"quoted\"", "", "2025-03-07"}}));
    ASSERT_EQ(kinds.size(), 2U);
    ASSERT_EQ(kinds[1].size(), header.size());
    EXPECT_EQ(kinds[1][0], "string");
    EXPECT_EQ((std::vector<std::string>{kinds[1][4], kinds[1][5], kinds[1][6]}),
              (std::vector<std::string>{"float", "float", "float"}));
}

}  // namespace
}  // namespace cartavo::domain
