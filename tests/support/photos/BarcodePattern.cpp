#include "support/photos/BarcodePattern.h"

#include <array>
#include <stdexcept>

namespace cartavo::testing {
namespace {

// Set A (odd parity) of the left half; set C of the right half is its complement and set B
// (even parity) the mirror image of set C.
constexpr std::array<std::string_view, 10> SET_A{"0001101", "0011001", "0010011", "0111101",
                                                 "0100011", "0110001", "0101111", "0111011",
                                                 "0110111", "0001011"};
// Which left-half digits of an EAN-13 use set B, by its first digit.
constexpr std::array<std::string_view, 10> EAN_13_PARITY{"AAAAAA", "AABABB", "AABBAB", "AABBBA",
                                                         "ABAABB", "ABBAAB", "ABBBAA", "ABABAB",
                                                         "ABABBA", "ABBABA"};
// Which UPC-E digits use set B, by the check digit, for number system 0 (1 swaps A and B).
constexpr std::array<std::string_view, 10> UPC_E_PARITY{"BBBAAA", "BBABAA", "BBAABA", "BBAAAB",
                                                        "BABBAA", "BAABBA", "BAAABB", "BABABA",
                                                        "BABAAB", "BAABAB"};

std::string setC(char digit) {
    std::string out(SET_A.at(digit - '0'));
    for (char& m : out) m = m == '1' ? '0' : '1';
    return out;
}
std::string setB(char digit) {
    const std::string c = setC(digit);
    return {c.rbegin(), c.rend()};
}
std::string leftDigit(char digit, char set) {
    return set == 'A' ? std::string(SET_A.at(digit - '0')) : setB(digit);
}

void requireDigits(std::string_view digits, size_t count) {
    if (digits.size() != count) throw std::invalid_argument("wrong number of digits");
    for (const char d : digits) {
        if (d < '0' || d > '9') throw std::invalid_argument("not a digit");
    }
}

std::string twoHalves(std::string_view left, std::string_view parity, std::string_view right) {
    std::string out = "101";
    for (size_t i = 0; i < left.size(); ++i) out += leftDigit(left[i], parity[i]);
    out += "01010";
    for (const char d : right) out += setC(d);
    return out + "101";
}

}  // namespace

std::string barcodeModules(Symbology symbology, std::string_view digits) {
    switch (symbology) {
        case Symbology::EAN_13:
            requireDigits(digits, 13);
            return twoHalves(digits.substr(1, 6), EAN_13_PARITY.at(digits[0] - '0'),
                             digits.substr(7));
        case Symbology::UPC_A:
            requireDigits(digits, 12);
            return twoHalves(digits.substr(0, 6), "AAAAAA", digits.substr(6));
        case Symbology::EAN_8:
            requireDigits(digits, 8);
            return twoHalves(digits.substr(0, 4), "AAAA", digits.substr(4));
        case Symbology::UPC_E: {
            requireDigits(digits, 8);
            if (digits[0] != '0' && digits[0] != '1') {
                throw std::invalid_argument("UPC-E number system is 0 or 1");
            }
            std::string parity(UPC_E_PARITY.at(digits[7] - '0'));
            if (digits[0] == '1') {
                for (char& p : parity) p = p == 'A' ? 'B' : 'A';
            }
            std::string out = "101";
            for (size_t i = 0; i < 6; ++i) out += leftDigit(digits[1 + i], parity[i]);
            return out + "010101";
        }
    }
    throw std::invalid_argument("unknown symbology");
}

}  // namespace cartavo::testing
