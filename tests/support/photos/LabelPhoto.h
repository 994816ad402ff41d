#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "support/photos/BarcodePattern.h"

namespace cartavo::testing {

/// A line of print on the label, its top left corner at (x, y).
struct PrintedText {
    std::string text;
    int x = 0;
    int y = 0;
    int pixelSize = 48;
    bool bold = false;
};

/// A retail barcode on the label: its bars from (x, y) on, each module `modulePx` wide, with the
/// white quiet zones a printed one has.
struct PrintedBarcode {
    Symbology symbology = Symbology::EAN_13;
    std::string digits;
    int x = 0;
    int y = 0;
    int modulePx = 3;
    int barHeight = 140;
};

/// A photo of a printed label made by the tests (Qt's painter, fonts of the system): paper,
/// lines of text and barcodes, then turned, blurred and encoded as a camera would. Needs a
/// QGuiApplication (the offscreen platform will do) for the fonts.
struct LabelPhoto {
    int width = 1280;
    int height = 960;
    /// The paper colour, 0xRRGGBB.
    uint32_t paper = 0xE8E0D0;
    /// The print colour.
    uint32_t ink = 0x101010;
    std::vector<PrintedText> texts;
    std::vector<PrintedBarcode> barcodes;
    /// Turned about its centre, clockwise, on a canvas that holds the whole label (a quarter
    /// turn swaps the sides); the corners show the paper colour.
    double rotationDegrees = 0;
    /// A box blur of this radius in pixels, three passes (close to a Gaussian), 0 for none.
    int blurRadius = 0;
    int jpegQuality = 90;

    [[nodiscard]] QImage render() const;
    [[nodiscard]] std::vector<uint8_t> jpeg() const;
    [[nodiscard]] std::vector<uint8_t> png() const;
};

/// An RGB32 image (as render() gives) as a baseline JPEG with a camera's 4:2:0 chroma, written by
/// TurboJPEG; throws std::runtime_error if it fails.
[[nodiscard]] std::vector<uint8_t> jpegOf(const QImage& image, int quality = 90);

/// The image encoded in a format Qt writes ("JPG", "PNG"); throws std::runtime_error if it fails.
[[nodiscard]] std::vector<uint8_t> encoded(const QImage& image, const char* format,
                                           int quality = -1);

}  // namespace cartavo::testing
