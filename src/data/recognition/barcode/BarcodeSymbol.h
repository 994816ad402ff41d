#pragma once

#include <optional>
#include <span>
#include <string>

namespace cartavo::data {

/// One retail barcode symbol as a detector reports it.
struct BarcodeSymbol {
    /// The symbol's payload text; none when the detector gave none.
    std::optional<std::string> payload;
    /// Whether the symbol is UPC-E (its eight digits stand for a longer number).
    bool isUpcE = false;

    bool operator==(const BarcodeSymbol&) const = default;
};

/// The GTIN of the first symbol, in the detector's order, whose payload normalises (Gtin); the
/// symbols after it are not looked at. None when no symbol gives one. Pure, safe from any thread.
[[nodiscard]] std::optional<std::string> firstGtin(std::span<const BarcodeSymbol> symbols);

}  // namespace cartavo::data
