#include "platform/recognition/ocr/TesseractTextRecognizer.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>
#include <span>

#include "platform/recognition/GrayImageDecoder.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {
namespace {

struct DeleteText {
    void operator()(char* text) const noexcept { delete[] text; }
};

}  // namespace

TesseractTextRecognizer::TesseractTextRecognizer(util::Dispatcher& work) : work_(work) {}

std::string TesseractTextRecognizer::recognize(const std::vector<uint8_t>& image) {
    if (image.empty()) return {};
    // The worker keeps its own copy of the bytes and a share of the engines: the caller and
    // this recognizer may be gone before it ends.
    return work_.run(
        [bytes = image, engines = engines_]() -> std::string {
            const auto pixels = GrayImageDecoder::decode(
                std::span(bytes), {.minLongEdge = MIN_LONG_EDGE, .maxPixels = MAX_PIXELS});
            return pixels ? read(*engines, *pixels) : std::string();
        },
        std::string());
}

std::string TesseractTextRecognizer::read(TesseractEngines& engines, const GrayImage& image) {
    const auto lease = engines.acquire();
    if (!lease) return {};
    tesseract::TessBaseAPI& api = lease->api();
    api.SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
    if (api.Recognize(nullptr) != 0) return {};
    const std::unique_ptr<tesseract::ResultIterator> lines(api.GetIterator());
    std::string text;
    if (!lines) return text;
    bool first = true;
    do {
        const std::unique_ptr<char, DeleteText> line(lines->GetUTF8Text(tesseract::RIL_TEXTLINE));
        if (!line) continue;
        std::string_view content(line.get());
        while (content.ends_with('\n')) content.remove_suffix(1);  // the engine's line end
        if (content.empty()) continue;
        if (!first) text += '\n';
        text += content;
        first = false;
    } while (lines->Next(tesseract::RIL_TEXTLINE));
    return text;
}

std::unique_ptr<data::TextRecognizer> createTextRecognizer() {
    return std::make_unique<TesseractTextRecognizer>(util::Dispatchers::background());
}

}  // namespace cartavo::platform
