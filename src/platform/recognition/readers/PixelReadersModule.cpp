// The readers' module: Tesseract's text and zbar's barcodes over decoded pixels.

// The C interface, which zbar.h puts in namespace zbar for C++.
#include <zbar.h>

#include <memory>
#include <utility>

#include "platform/recognition/readers/LabelReading.h"
#include "platform/recognition/readers/PixelReaders.h"
#include "platform/recognition/readers/TesseractEngines.h"

namespace cartavo::platform::readers {
namespace {

struct DestroyScanner {
    void operator()(zbar::zbar_image_scanner_t* s) const noexcept {
        zbar::zbar_image_scanner_destroy(s);
    }
};
struct DestroyImage {
    void operator()(zbar::zbar_image_t* i) const noexcept { zbar::zbar_image_destroy(i); }
};

class TesseractText final : public TextReader {
public:
    explicit TesseractText(size_t keepIdle)
        : engines_(TesseractEngines::create(keepIdle)), threads_(PASS_THREADS) {}

    std::string read(const GrayImage& image) override {
        return readLabel(*engines_, threads_, image);
    }

private:
    // The passes of a reading at once, and of a second reading beside it in part.
    static constexpr size_t PASS_THREADS = 8;

    // Shared with the leases, so that a lease may outlive this reader.
    std::shared_ptr<TesseractEngines> engines_;
    PassThreads threads_;
};

class ModuleReaders final : public PixelReaders {
public:
    std::shared_ptr<TextReader> createTextReader(size_t keepIdle) override {
        return std::make_shared<TesseractText>(keepIdle);
    }

    std::vector<ScannedSymbol> scanBarcodes(const GrayImage& image) override {
        const std::unique_ptr<zbar::zbar_image_scanner_t, DestroyScanner> scanner(
            zbar::zbar_image_scanner_create());
        const std::unique_ptr<zbar::zbar_image_t, DestroyImage> frame(zbar::zbar_image_create());
        if (!scanner || !frame) return {};
        zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE,
                                            0);
        for (const zbar::zbar_symbol_type_t type :
             {zbar::ZBAR_EAN13, zbar::ZBAR_EAN8, zbar::ZBAR_UPCE}) {
            zbar::zbar_image_scanner_set_config(scanner.get(), type, zbar::ZBAR_CFG_ENABLE, 1);
        }
        zbar::zbar_image_set_format(frame.get(), zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(frame.get(), static_cast<unsigned>(image.width),
                                  static_cast<unsigned>(image.height));
        // zbar only reads the pixels; no clean-up handler, the vector stays the caller's.
        zbar::zbar_image_set_data(frame.get(), image.pixels.data(), image.pixels.size(), nullptr);
        std::vector<ScannedSymbol> symbols;
        if (zbar::zbar_scan_image(scanner.get(), frame.get()) <= 0) return symbols;
        for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(frame.get());
             s != nullptr; s = zbar::zbar_symbol_next(s)) {
            const char* data = zbar::zbar_symbol_get_data(s);
            symbols.push_back({data != nullptr ? std::optional<std::string>(
                                   std::string(data, zbar::zbar_symbol_get_data_length(s)))
                                               : std::nullopt,
                               zbar::zbar_symbol_get_type(s) == zbar::ZBAR_UPCE});
        }
        return symbols;
    }
};

}  // namespace
}  // namespace cartavo::platform::readers

extern "C" cartavo::platform::readers::PixelReaders* cartavo_pixel_readers() {
    static cartavo::platform::readers::ModuleReaders readers;
    return &readers;
}
