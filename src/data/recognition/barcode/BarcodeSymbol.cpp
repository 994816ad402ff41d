#include "data/recognition/barcode/BarcodeSymbol.h"

#include "data/recognition/barcode/Gtin.h"

namespace cartavo::data {

std::optional<std::string> firstGtin(std::span<const BarcodeSymbol> symbols) {
    for (const auto& symbol : symbols) {
        if (auto gtin = Gtin::normalizeRaw(symbol.payload, symbol.isUpcE)) return gtin;
    }
    return std::nullopt;
}

}  // namespace cartavo::data
