#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/recognition/ocr/TextRecognizer.h"
#include "platform/recognition/DetachedWork.h"
#include "platform/recognition/PixelReadersLoader.h"
#include "util/concurrent/Dispatcher.h"

namespace cartavo::platform {

/// The desktop's text reader: Tesseract 5 with its English LSTM data, over the photo as stored
/// (decoded straight to brightness at about MIN_LONG_EDGE), in several passes (readers::readLabel:
/// deskewed, automatic and sparse segmentation, small copies for big print, evened, sharpened and
/// top-hat copies, quarter turns when little is read, product-code lines read again). Each text
/// line read becomes one line of the text, in the automatic pass's reading order with the other
/// passes' lines put in by position, as the engine gives it but for its line end; a line without a
/// letter or digit adds nothing.
///
/// Thread contract: as data::TextRecognizer. The reading runs on `work` (the background pool in
/// the app), on an engine of its own from a pool of started engines; destroying the recognizer
/// waits for readings still running after their callers gave up. The engines live in the readers'
/// module (PixelReadersLoader), which the process's first reading loads on its worker; until
/// then the recognizer costs nothing of Tesseract. Errors: as data::TextRecognizer; a module that
/// cannot be loaded gives the empty text too, and says why in the log. Memory: making one caps
/// the process's allocation arenas (GrayImageDecoder::shareFewAllocationArenas), so that the
/// passes' threads leave no growing scatter of freed images; make it before the pools start.
class TesseractTextRecognizer final : public data::TextRecognizer {
public:
    /// The recognition hands over the photo as taken. Anything larger is decoded smaller, to
    /// about this long edge, and a PNG of more than MAX_PIXELS is not read, so that stray input
    /// cannot keep an engine busy for long.
    static constexpr int32_t MIN_LONG_EDGE = 2000;
    static constexpr int64_t MAX_PIXELS = 16'000'000;

    explicit TesseractTextRecognizer(util::Dispatcher& work,
                                     PixelReadersLoader::Get readers = PixelReadersLoader::get);

    std::string recognize(const std::vector<uint8_t>& image) override;

private:
    class Engines;

    std::shared_ptr<Engines> engines_;
    DetachedWork work_;
};

/// The app's text reader, on the background pool.
[[nodiscard]] std::unique_ptr<data::TextRecognizer> createTextRecognizer();

}  // namespace cartavo::platform
