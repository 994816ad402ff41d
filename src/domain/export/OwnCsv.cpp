#include "domain/export/OwnCsv.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "domain/model/ItemCondition.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::domain {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";  // U+FEFF
constexpr std::string_view ROW_END = "\r\n";
constexpr std::string_view FORMULA_STARTERS = "=+-@";

// Whole units, ".", two digits of cents. Amounts are never negative; should one be, it keeps its
// sign in front of the units ("-0.05").
std::string money(int64_t cents) {
    const bool negative = cents < 0;
    // Unsigned, so that the most negative amount has a magnitude too.
    const uint64_t magnitude =
        negative ? uint64_t{0} - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    const uint64_t rest = magnitude % 100;
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + (rest < 10 ? ".0" : ".")
           + std::to_string(rest);
}

std::string moneyOrEmpty(const std::optional<int64_t>& cents) {
    return cents ? money(*cents) : std::string();
}

std::string escaped(const std::string& cell) {
    std::string guarded;
    if (!cell.empty() && FORMULA_STARTERS.find(cell.front()) != std::string_view::npos) {
        guarded = "'" + cell;
    } else {
        guarded = cell;
    }
    if (guarded.find_first_of(",\"\r\n") == std::string::npos) return guarded;
    std::string out = "\"";
    for (const char c : guarded) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::vector<std::string> cellsOf(const OwnedItem& item, const util::TimeZone& zone) {
    const auto date = [&](util::Instant at) {
        return zone.localDate(at).toString();
    };
    return {
        item.title,
        item.platform,
        item.region.value_or(""),
        std::string(properties(item.condition).label),
        std::to_string(item.quantity),
        moneyOrEmpty(item.valueCents),
        moneyOrEmpty(item.totalValueCents()),
        item.valueCents ? item.valueCurrency : "",
        moneyOrEmpty(item.pricePaidCents),
        item.pricePaidCents ? item.pricePaidCurrency : "",
        item.notes.value_or(""),
        item.valuedAt ? date(*item.valuedAt) : "",
        date(item.addedAt),
    };
}

struct SortKey {
    std::string platform;
    std::string title;
    const OwnedItem* item;
};

}  // namespace

std::string OwnCsv::csvRow(std::span<const std::string> cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        line += escaped(cells[i]);
    }
    return line;
}

std::string OwnCsv::write(std::span<const OwnedItem> items, const util::TimeZone& zone) {
    std::vector<SortKey> sorted;
    sorted.reserve(items.size());
    for (const OwnedItem& item : items) {
        sorted.push_back({util::lowercase(item.platform), util::lowercase(item.title), &item});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const SortKey& a, const SortKey& b) {
        if (const int c = util::compareUtf16(a.platform, b.platform); c != 0) return c < 0;
        if (const int c = util::compareUtf16(a.title, b.title); c != 0) return c < 0;
        return a.item->condition < b.item->condition;
    });

    std::string text(BYTE_ORDER_MARK);
    const std::vector<std::string> header(HEADER.begin(), HEADER.end());
    text += csvRow(header);
    text += ROW_END;
    for (const SortKey& key : sorted) {
        text += csvRow(cellsOf(*key.item, zone));
        text += ROW_END;
    }
    return text;
}

std::string OwnCsv::fileName(util::Instant now, const util::TimeZone& zone) {
    return "cartavo-own-" + zone.localDate(now).toString() + ".csv";
}

}  // namespace cartavo::domain
