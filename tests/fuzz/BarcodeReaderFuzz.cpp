// libFuzzer target over the barcode reader's entry point: whatever the photo's bytes, reading
// ends in no barcode or in a GTIN of the documented form (digits only, 8, 12, 13 or 14 of them,
// a valid check digit, no 13-digit number beginning with "0"), never in a crash, a failure or
// memory the input cannot justify (run with -malloc_limit_mb).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/recognition/barcode/Gtin.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "util/concurrent/ThreadPool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: Tesseract's own caches end with the process, before any static of ours
    // could give its engines back.
    static auto& reader =
        *new cartavo::platform::ZbarBarcodeReader(*new cartavo::util::ThreadPool(1));
    const auto gtin = reader.read(std::vector<uint8_t>(data, data + size));
    if (gtin) {
        const size_t n = gtin->size();
        if (n != 8 && n != 12 && n != 13 && n != 14) __builtin_trap();
        if (n == 13 && gtin->front() == '0') __builtin_trap();
        if (!cartavo::data::Gtin::hasValidCheckDigit(*gtin)) __builtin_trap();
    }
    return 0;
}
