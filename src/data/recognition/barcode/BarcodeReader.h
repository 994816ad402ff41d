#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cartavo::data {

/// Finds the retail barcode (EAN-13, EAN-8 or UPC-E) in a photo on the device.
///
/// Thread contract: read blocks the calling thread (never the UI thread) while the photo is
/// analysed on a worker; any number of reads may run at once. Errors: none; bytes that are no
/// image, a photo without a barcode and any failure inside all give none, indistinguishably.
/// Cancellation: read throws util::Cancelled as soon as the calling task is cancelled, on entry
/// or while it waits; the analysis itself cannot be interrupted, so it runs to its end on its
/// worker and its answer is dropped. Nothing is left behind but that worker's time. No time
/// limit of its own: the caller bounds the wait.
class BarcodeReader {
public:
    virtual ~BarcodeReader() = default;

    /// The GTIN of the first symbol (in the detector's order) that gives a valid one (Gtin);
    /// none for an empty `image`, without asking the detector.
    [[nodiscard]] virtual std::optional<std::string> read(const std::vector<uint8_t>& image) = 0;
};

}  // namespace cartavo::data
