#include "platform/recognition/barcode/ZbarBarcodeReader.h"

#include <span>

#include "platform/recognition/GrayImageDecoder.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {

ZbarBarcodeReader::ZbarBarcodeReader(util::Dispatcher& work, PixelReadersLoader::Get readers)
    : readers_(readers), work_(work) {}

std::optional<std::string> ZbarBarcodeReader::read(const std::vector<uint8_t>& image) {
    if (image.empty()) return std::nullopt;
    // The worker keeps its own copy: the caller's bytes may be gone before it ends. A module that
    // cannot be loaded throws inside, which the detached work turns into none.
    return work_.run(
        [bytes = image, readers = readers_]() -> std::optional<std::string> {
            std::optional<std::string> gtin;
            {
                const auto pixels = GrayImageDecoder::decode(
                    std::span(bytes), {.minLongEdge = MIN_LONG_EDGE,
                                       .maxPixels = GrayImageDecoder::Limits{}.maxPixels});
                if (pixels) gtin = data::firstGtin(scan(*pixels, readers));
            }
            GrayImageDecoder::returnFreedMemory();
            return gtin;
        },
        std::optional<std::string>());
}

std::vector<data::BarcodeSymbol> ZbarBarcodeReader::scan(const GrayImage& image,
                                                         PixelReadersLoader::Get readers) {
    std::vector<data::BarcodeSymbol> symbols;
    for (auto& scanned : readers().scanBarcodes(image)) {
        symbols.push_back({std::move(scanned.payload), scanned.isUpcE});
    }
    return symbols;
}

std::unique_ptr<data::BarcodeReader> createBarcodeReader() {
    return std::make_unique<ZbarBarcodeReader>(util::Dispatchers::background());
}

}  // namespace cartavo::platform
