#include "presentation/navigation/Screen.h"

#include <array>
#include <charconv>

namespace cartavo::presentation {
namespace {

constexpr std::array<std::string_view, std::variant_size_v<Screen::Value>> KINDS{
    "Scanner", "LookUp", "Own",        "RecentScans",      "Settings",
    "Apps",    "About",  "LotSummary", "ScannedGameDetail"};

constexpr std::string_view DETAIL_PREFIX = "ScannedGameDetail(scannedGameId=";

// The usual 31-based hash of a text, so that each member's hash is fixed across runs.
constexpr int32_t textHash(std::string_view text) {
    uint32_t hash = 0;
    for (const char c : text) hash = 31 * hash + static_cast<unsigned char>(c);
    return static_cast<int32_t>(hash);
}

}  // namespace

std::string_view Screen::kind() const noexcept {
    return KINDS[value_.index()];
}

bool Screen::isModal() const noexcept {
    return is<Settings>() || is<Apps>() || is<About>() || is<LotSummary>()
           || is<ScannedGameDetail>();
}

bool Screen::listsGames() const noexcept {
    return is<LookUp>() || is<Own>() || is<RecentScans>() || is<LotSummary>();
}

int32_t Screen::hash() const noexcept {
    if (const auto* detail = as<ScannedGameDetail>()) {
        const auto bits = static_cast<uint64_t>(detail->scannedGameId);
        return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
    }
    return textHash(kind());
}

std::string toString(const Screen& screen) {
    if (const auto* detail = screen.as<Screen::ScannedGameDetail>()) {
        return std::string(DETAIL_PREFIX) + std::to_string(detail->scannedGameId) + ")";
    }
    return std::string(screen.kind());
}

std::optional<Screen> screenFromString(std::string_view text) {
    if (text.starts_with(DETAIL_PREFIX) && text.ends_with(')')) {
        const std::string_view digits =
            text.substr(DETAIL_PREFIX.size(), text.size() - DETAIL_PREFIX.size() - 1);
        int64_t id = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return Screen::ScannedGameDetail{id};
    }
    static const std::array<Screen, 8> OBJECTS{
        Screen::Scanner{},  Screen::LookUp{}, Screen::Own{},   Screen::RecentScans{},
        Screen::Settings{}, Screen::Apps{},   Screen::About{}, Screen::LotSummary{}};
    for (const Screen& screen : OBJECTS) {
        if (screen.kind() == text) return screen;
    }
    return std::nullopt;
}

}  // namespace cartavo::presentation
