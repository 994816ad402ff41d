#include "data/recognition/barcode/Gtin.h"

#include <cstddef>
#include <utility>

namespace cartavo::data {
namespace {

constexpr size_t MIN_LENGTH = 8;
constexpr size_t UPC_E_LENGTH = 8;
constexpr size_t UPC_A_LENGTH = 12;
constexpr size_t EAN_13_LENGTH = 13;
constexpr size_t GTIN_14_LENGTH = 14;

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

std::optional<std::string> ifValid(std::string code) {
    if (!Gtin::hasValidCheckDigit(code)) return std::nullopt;
    return code;
}

// The UPC-A number that the eight digits N D1..D6 C of a UPC-E symbol stand for.
std::string expandUpcE(std::string_view d) {
    const std::string_view n = d.substr(0, 1);
    const std::string_view check = d.substr(7, 1);
    std::string upcA;
    upcA.reserve(UPC_A_LENGTH);
    switch (d[6]) {
        case '0':
        case '1':
        case '2':
            upcA.append(n).append(d.substr(1, 2)).append(d.substr(6, 1)).append("0000");
            upcA.append(d.substr(3, 3));
            break;
        case '3':
            upcA.append(n).append(d.substr(1, 3)).append("00000").append(d.substr(4, 2));
            break;
        case '4':
            upcA.append(n).append(d.substr(1, 4)).append("00000").append(d.substr(5, 1));
            break;
        default: upcA.append(n).append(d.substr(1, 5)).append("0000").append(d.substr(6, 1)); break;
    }
    return upcA.append(check);
}

}  // namespace

std::optional<std::string> Gtin::normalizeRaw(std::optional<std::string_view> raw, bool isUpcE) {
    if (!raw) return std::nullopt;
    std::string digits;
    for (const char c : *raw) {
        if (isDigit(c)) digits.push_back(c);
    }
    if (isUpcE && digits.size() == UPC_E_LENGTH) {
        if (digits[0] != '0' && digits[0] != '1') return std::nullopt;
        return ifValid(expandUpcE(digits));
    }
    if (digits.size() == EAN_13_LENGTH && digits[0] == '0') return ifValid(digits.substr(1));
    switch (digits.size()) {
        case MIN_LENGTH:
        case UPC_A_LENGTH:
        case EAN_13_LENGTH:
        case GTIN_14_LENGTH: return ifValid(std::move(digits));
        default: return std::nullopt;
    }
}

bool Gtin::hasValidCheckDigit(std::string_view code) noexcept {
    if (code.size() < MIN_LENGTH) return false;
    for (const char c : code) {
        if (!isDigit(c)) return false;
    }
    int sum = 0;  // kept below 10: a text of any length cannot overflow it
    int weight = 3;
    for (size_t i = code.size() - 1; i-- > 0;) {
        sum = (sum + (code[i] - '0') * weight) % 10;
        weight = 4 - weight;
    }
    const int expected = (10 - sum) % 10;
    return code.back() - '0' == expected;
}

}  // namespace cartavo::data
