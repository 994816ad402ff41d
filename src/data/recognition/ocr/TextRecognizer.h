#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cartavo::data {

/// Reads the text printed on a photographed cartridge, box or disc on the device.
///
/// Thread contract: recognize blocks the calling thread (never the UI thread) while the photo is
/// read on a worker; any number of readings may run at once, also beside a barcode read of the
/// same photo. Errors: none; bytes that are no image, a photo without text and any failure
/// inside all give the empty text, indistinguishably. Cancellation: recognize throws
/// util::Cancelled as soon as the calling task is cancelled, on entry or while it waits; the
/// reading itself cannot be interrupted, so it runs to its end on its worker and its text is
/// dropped. No time limit of its own: the caller bounds the wait.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;

    /// The lines read, in the engine's order, each as the engine gives it (no trimming, case
    /// kept), joined by "\n" with none after the last; "" when nothing was read, and for an empty
    /// `image` without asking the engine.
    [[nodiscard]] virtual std::string recognize(const std::vector<uint8_t>& image) = 0;
};

}  // namespace cartavo::data
