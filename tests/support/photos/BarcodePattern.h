#pragma once

#include <string>
#include <string_view>

namespace cartavo::testing {

enum class Symbology { EAN_13, UPC_A, EAN_8, UPC_E };

/// The modules of one retail barcode symbol from left to right, '1' a dark module and '0' a
/// light one, guard bars included and quiet zones left out. `digits` are the symbol's digits
/// with their check digit as printed: 13 for EAN-13, 12 for UPC-A, 8 for EAN-8, and for UPC-E
/// the number system, six digits and the check digit of the expanded number. Written from the
/// GS1 encoding tables, apart from the code under test; throws std::invalid_argument for digits
/// of the wrong count.
[[nodiscard]] std::string barcodeModules(Symbology symbology, std::string_view digits);

}  // namespace cartavo::testing
