#include "data/settings/IdList.h"

#include <charconv>
#include <optional>
#include <system_error>

namespace cartavo::data {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

std::optional<int64_t> decimal(std::string_view piece) {
    // A leading plus is a valid sign that from_chars does not take.
    if (piece.starts_with('+')) piece.remove_prefix(1);
    if (piece.empty() || piece.front() == '+') return std::nullopt;
    int64_t value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::set<int64_t> IdList::parse(std::string_view text) {
    std::set<int64_t> ids;
    while (true) {
        const auto comma = text.find(',');
        if (const auto id = decimal(trimmed(text.substr(0, comma)))) ids.insert(*id);
        if (comma == std::string_view::npos) return ids;
        text.remove_prefix(comma + 1);
    }
}

std::string IdList::format(const std::set<int64_t>& ids) {
    std::string text;
    for (const int64_t id : ids) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    return text;
}

}  // namespace cartavo::data
