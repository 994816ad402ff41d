#pragma once

// The seam between the program and the module that reads pixels with Tesseract, Leptonica and
// zbar (libcartavo_readers.so, loaded on the first reading). Both sides are built together, so
// standard types may cross it; the program's own types may not: the module links none of the
// program's layers, whose globals (the log, the current task) would then exist twice.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/recognition/GrayImage.h"

namespace cartavo::platform::readers {

/// Started Tesseract engines for English, kept for the next reading: starting one loads its
/// language data, which costs more than reading a photo.
///
/// Thread contract: read may be called from any thread, any number of times at once; a reading
/// that finds no engine free starts one more, and blocks while it starts. Errors: none; a reading
/// whose engine cannot start (the English data is missing) or fails gives the empty text.
class TextReader {
public:
    virtual ~TextReader() = default;

    /// The lines readLabel reads (several passes, some at once on the reader's own threads, each
    /// on an engine of its pool), as the
    /// engine gives them but for their line ends, joined by "\n"; a line without a letter or
    /// digit adds nothing.
    [[nodiscard]] virtual std::string read(const GrayImage& image) = 0;
};

/// One symbol as zbar reports it: its payload (none when zbar gave none) and whether it is UPC-E.
struct ScannedSymbol {
    std::optional<std::string> payload;
    bool isUpcE = false;
};

/// What the module offers. Thread contract: any thread, any number of calls at once.
class PixelReaders {
public:
    /// A pool of engines that keeps at most `keepIdle` started engines between readings. Starts
    /// none yet. The pool lives as long as the last share of it.
    [[nodiscard]] virtual std::shared_ptr<TextReader> createTextReader(size_t keepIdle) = 0;

    /// The EAN-13, EAN-8 and UPC-E symbols zbar finds in the pixels, in zbar's order; on the
    /// calling thread, with a scanner of its own.
    [[nodiscard]] virtual std::vector<ScannedSymbol> scanBarcodes(const GrayImage& image) = 0;

protected:
    ~PixelReaders() = default;  // the module's one instance lives until the process ends
};

/// The name of the module's entry point, a PixelReadersEntry.
inline constexpr const char* PIXEL_READERS_ENTRY = "cartavo_pixel_readers";
using PixelReadersEntry = PixelReaders*();

}  // namespace cartavo::platform::readers

/// The module's entry point: its one instance of the readers, never null. Safe from any thread.
extern "C" __attribute__((visibility("default"))) cartavo::platform::readers::PixelReaders*
cartavo_pixel_readers();
