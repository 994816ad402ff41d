#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cartavo::data {

/// The product number of a retail barcode (GTIN) as the rest of the system keeps it: the digits
/// "0" to "9" only, 8, 12, 13 or 14 of them, the last being the GS1 check digit of the others. A
/// UPC-E symbol is given in its 12-digit UPC-A form, and a 13-digit number never begins with "0"
/// (that is a UPC-A number, given as its 12 digits); 14-digit numbers keep their leading zeros.
/// The price sources rely on exactly this form and do not normalise again.
///
/// Thread contract: pure functions, safe from any thread; neither throws but std::bad_alloc.
struct Gtin {
    /// The GTIN of one symbol's payload, or none when it is absent or gives no valid number.
    /// Everything but the digits is dropped first (blanks, dashes, letters); `isUpcE` tells that
    /// the symbol was UPC-E, whose eight digits are expanded by the GS1 zero-suppression rule.
    [[nodiscard]] static std::optional<std::string> normalizeRaw(
        std::optional<std::string_view> raw, bool isUpcE);

    /// Whether `code` is at least 8 digits and nothing else, and its last digit is the GS1
    /// modulo-10 check digit of the digits before it.
    [[nodiscard]] static bool hasValidCheckDigit(std::string_view code) noexcept;
};

}  // namespace cartavo::data
