#include "platform/recognition/ocr/TesseractTextRecognizer.h"

#include <memory>
#include <mutex>
#include <span>

#include "platform/recognition/GrayImageDecoder.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {

// This recognizer's pool of engines, made in the module on the first reading.
class TesseractTextRecognizer::Engines {
public:
    explicit Engines(PixelReadersLoader::Get readers) : readers_(readers) {}

    /// Throws util::SharedLibraryError when the module cannot be loaded.
    std::shared_ptr<readers::TextReader> get() {
        const std::lock_guard lock(mutex_);
        if (!reader_) reader_ = readers_().createTextReader(KEEP_IDLE);
        return reader_;
    }

private:
    // A reading runs up to five passes at once.
    static constexpr size_t KEEP_IDLE = 5;

    const PixelReadersLoader::Get readers_;
    std::mutex mutex_;
    std::shared_ptr<readers::TextReader> reader_;
};

TesseractTextRecognizer::TesseractTextRecognizer(util::Dispatcher& work,
                                                 PixelReadersLoader::Get readers)
    : engines_(std::make_shared<Engines>(readers)), work_(work) {
    GrayImageDecoder::shareFewAllocationArenas();
}

std::string TesseractTextRecognizer::recognize(const std::vector<uint8_t>& image) {
    if (image.empty()) return {};
    // The worker keeps its own copy of the bytes and a share of the engines: the caller and
    // this recognizer may be gone before it ends. A module that cannot be loaded throws here,
    // which the detached work turns into the empty text.
    return work_.run(
        [bytes = image, engines = engines_]() -> std::string {
            std::string text;
            {
                const auto pixels = GrayImageDecoder::decode(
                    std::span(bytes), {.minLongEdge = MIN_LONG_EDGE, .maxPixels = MAX_PIXELS});
                if (pixels) text = engines->get()->read(*pixels);
            }
            GrayImageDecoder::returnFreedMemory();
            return text;
        },
        std::string());
}

std::unique_ptr<data::TextRecognizer> createTextRecognizer() {
    return std::make_unique<TesseractTextRecognizer>(util::Dispatchers::background());
}

}  // namespace cartavo::platform
