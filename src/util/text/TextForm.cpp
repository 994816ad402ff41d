#include "util/text/TextForm.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace cartavo::util {
namespace {

// Lays out the shortest round-trip digits of `value` the way the system's texts show numbers.
template <class F>
std::string numberText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest digits in scientific form: "d.dddde±x".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const size_t e = sci.find('e');
    std::string digits;
    digits += sci[0];
    if (e > 2) digits.append(sci.substr(2, e - 2));
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    const F magnitude = std::fabs(value);
    if (magnitude >= F(1e-3) && magnitude < F(1e7)) {
        if (exponent >= 0) {
            const auto intDigits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
                out += ".0";
            } else {
                out.append(digits, 0, intDigits);
                out += '.';
                out.append(digits, intDigits);
            }
        } else {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        out += '.';
        out += digits.size() > 1 ? digits.substr(1) : std::string("0");
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

}  // namespace

std::string floatText(float value) {
    return numberText(value);
}

std::string doubleText(double value) {
    return numberText(value);
}

}  // namespace cartavo::util
