#include "data/image/PhotoName.h"

namespace cartavo::data {
namespace {

constexpr bool isNameCharacter(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.'
           || c == '_' || c == '-';
}

}  // namespace

bool PhotoName::isValid(std::string_view name) noexcept {
    if (name.empty() || name.size() > MAX_LENGTH || name.front() == '.') return false;
    for (const char c : name) {
        if (!isNameCharacter(c)) return false;
    }
    return true;
}

std::string PhotoName::heldForm(std::string_view name) {
    std::string held;
    for (const char c : name) held += isNameCharacter(c) ? c : '_';
    if (held.empty() || held.front() == '.') held.insert(held.begin(), '_');
    if (held.size() > MAX_LENGTH) held = held.substr(held.size() - MAX_LENGTH);
    return held;
}

std::string PhotoName::forScan(int64_t epochMillis, int32_t number) {
    return "scan-" + std::to_string(epochMillis) + "-" + std::to_string(number) + ".jpg";
}

}  // namespace cartavo::data
