#include "platform/recognition/barcode/ZbarBarcodeReader.h"

// The C interface, which zbar.h puts in namespace zbar for C++.
#include <zbar.h>

#include <memory>
#include <span>

#include "platform/recognition/GrayImageDecoder.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {
namespace {

struct DestroyScanner {
    void operator()(zbar::zbar_image_scanner_t* s) const noexcept {
        zbar::zbar_image_scanner_destroy(s);
    }
};
struct DestroyImage {
    void operator()(zbar::zbar_image_t* i) const noexcept { zbar::zbar_image_destroy(i); }
};

std::optional<std::string> readPhoto(std::span<const uint8_t> bytes) {
    const auto image =
        GrayImageDecoder::decode(bytes, {.minLongEdge = ZbarBarcodeReader::MIN_LONG_EDGE,
                                         .maxPixels = GrayImageDecoder::Limits{}.maxPixels});
    if (!image) return std::nullopt;
    return data::firstGtin(ZbarBarcodeReader::scan(*image));
}

}  // namespace

ZbarBarcodeReader::ZbarBarcodeReader(util::Dispatcher& work) : work_(work) {}

std::optional<std::string> ZbarBarcodeReader::read(const std::vector<uint8_t>& image) {
    if (image.empty()) return std::nullopt;
    // The worker keeps its own copy: the caller's bytes may be gone before it ends.
    return work_.run([bytes = image] { return readPhoto(bytes); }, std::optional<std::string>());
}

std::vector<data::BarcodeSymbol> ZbarBarcodeReader::scan(const GrayImage& image) {
    const std::unique_ptr<zbar::zbar_image_scanner_t, DestroyScanner> scanner(
        zbar::zbar_image_scanner_create());
    const std::unique_ptr<zbar::zbar_image_t, DestroyImage> frame(zbar::zbar_image_create());
    if (!scanner || !frame) return {};
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const zbar::zbar_symbol_type_t type :
         {zbar::ZBAR_EAN13, zbar::ZBAR_EAN8, zbar::ZBAR_UPCE}) {
        zbar::zbar_image_scanner_set_config(scanner.get(), type, zbar::ZBAR_CFG_ENABLE, 1);
    }
    zbar::zbar_image_set_format(frame.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(frame.get(), static_cast<unsigned>(image.width),
                              static_cast<unsigned>(image.height));
    // zbar only reads the pixels; no clean-up handler, the vector stays ours.
    zbar::zbar_image_set_data(frame.get(), image.pixels.data(), image.pixels.size(), nullptr);
    std::vector<data::BarcodeSymbol> symbols;
    if (zbar::zbar_scan_image(scanner.get(), frame.get()) <= 0) return symbols;
    for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(frame.get()); s != nullptr;
         s = zbar::zbar_symbol_next(s)) {
        const char* data = zbar::zbar_symbol_get_data(s);
        symbols.push_back({data != nullptr ? std::optional<std::string>(
                               std::string(data, zbar::zbar_symbol_get_data_length(s)))
                                           : std::nullopt,
                           zbar::zbar_symbol_get_type(s) == zbar::ZBAR_UPCE});
    }
    return symbols;
}

std::unique_ptr<data::BarcodeReader> createBarcodeReader() {
    return std::make_unique<ZbarBarcodeReader>(util::Dispatchers::background());
}

}  // namespace cartavo::platform
