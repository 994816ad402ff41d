#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/recognition/barcode/BarcodeReader.h"
#include "data/recognition/barcode/BarcodeSymbol.h"
#include "platform/recognition/DetachedWork.h"
#include "platform/recognition/GrayImage.h"
#include "platform/recognition/PixelReadersLoader.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::platform {

/// The desktop's barcode reader: zbar, limited to EAN-13, EAN-8 and UPC-E, over the photo as
/// stored. zbar reports a UPC-A symbol as an EAN-13 number beginning with "0" and a UPC-E symbol
/// as its eight digits; Gtin turns both into their 12-digit UPC-A form.
///
/// Thread contract: as data::BarcodeReader. The analysis runs on `work` (the background pool in
/// the app), each read with its own decoder and scanner; destroying the reader waits for
/// analyses still running after their callers gave up. zbar lives in the readers' module
/// (PixelReadersLoader), which the process's first reading loads on its worker. Errors: as
/// data::BarcodeReader; a module that cannot be loaded gives none too, and says why in the log.
class ZbarBarcodeReader final : public data::BarcodeReader {
public:
    /// Photos larger than a camera's are decoded smaller, at a size where bars stay wide enough.
    static constexpr int32_t MIN_LONG_EDGE = 4096;

    explicit ZbarBarcodeReader(util::Dispatcher& work,
                               PixelReadersLoader::Get readers = PixelReadersLoader::get);

    std::optional<std::string> read(const std::vector<uint8_t>& image) override;

    /// The symbols zbar finds in the pixels, in zbar's order; on the calling thread, which the
    /// process's first reading blocks while it loads the module. Throws util::SharedLibraryError
    /// when the module cannot be loaded.
    [[nodiscard]] static std::vector<data::BarcodeSymbol> scan(
        const GrayImage& image, PixelReadersLoader::Get readers = PixelReadersLoader::get);

private:
    PixelReadersLoader::Get readers_;
    DetachedWork work_;
};

/// The app's barcode reader, on the background pool.
[[nodiscard]] std::unique_ptr<data::BarcodeReader> createBarcodeReader();

}  // namespace cartavo::platform
