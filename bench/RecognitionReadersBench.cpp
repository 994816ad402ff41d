// The evidence phase's reading of one photo, as the recognition does it: the text and the
// barcode of the normalised 1280-pixel photo read at once, each on the background pool. Goal:
// under 400 ms for both. The readers' engines are started before the timing, as they are after a
// recognition's first photo; the cost of a first reading in a process, which starts a Tesseract
// engine, is measured apart. The photo is a box front drawn by the tests' fixture code: title,
// console, product code and an EAN-13, with a little blur, at JPEG quality 85 like the normaliser.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/image/DesktopImageNormalizer.h"
#include "platform/recognition/barcode/ZbarBarcodeReader.h"
#include "platform/recognition/ocr/TesseractTextRecognizer.h"
#include "support/photos/LabelPhoto.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/TaskScope.h"

namespace {

using cartavo::platform::TesseractTextRecognizer;
using cartavo::platform::ZbarBarcodeReader;
using cartavo::testing::LabelPhoto;
using cartavo::testing::Symbology;
namespace util = cartavo::util;

std::vector<uint8_t> boxFront(int width, int height) {
    LabelPhoto photo;
    photo.width = width;
    photo.height = height;
    const int s = width / 128;  // the layout of a 1280-pixel photo, scaled
    photo.texts = {{"SUPER MARIO WORLD", 12 * s, 16 * s, 6 * s, true},
                   {"SUPER NINTENDO ENTERTAINMENT SYSTEM", 12 * s, 30 * s, 3 * s},
                   {"SNS-MW-USA", 12 * s, 84 * s, 3 * s}};
    photo.barcodes = {{Symbology::EAN_13, "4006381333931", 70 * s, 50 * s, s / 3 + 2, 14 * s}};
    photo.blurRadius = 1;
    photo.jpegQuality = 85;
    return photo.jpeg();
}

const std::vector<uint8_t>& normalisedPhoto() {
    static const auto photo = boxFront(1280, 960);
    return photo;
}

// The text and the barcode read at once, as the evidence phase reads them.
void readAtOnce(TesseractTextRecognizer& text, ZbarBarcodeReader& barcode,
                const std::vector<uint8_t>& photo) {
    auto scope = util::TaskScope::structured(util::Dispatchers::io());
    auto read = scope.async([&] { return text.recognize(photo); });
    auto gtin = scope.async([&] { return barcode.read(photo); });
    scope.join();
    benchmark::DoNotOptimize(read.await());
    benchmark::DoNotOptimize(gtin.await());
}

void BM_EvidenceReading(benchmark::State& state) {
    TesseractTextRecognizer text(util::Dispatchers::background());
    ZbarBarcodeReader barcode(util::Dispatchers::background());
    const auto& photo = normalisedPhoto();
    if (text.recognize(photo).find("SNS-MW-USA") == std::string::npos
        || barcode.read(photo) != "4006381333931") {
        state.SkipWithError("the photo does not read back");
        return;
    }
    for (auto _ : state) {
        readAtOnce(text, barcode, photo);
    }
}
BENCHMARK(BM_EvidenceReading)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_TextReading(benchmark::State& state) {
    TesseractTextRecognizer text(util::Dispatchers::background());
    const auto& photo = normalisedPhoto();
    benchmark::DoNotOptimize(text.recognize(photo));
    for (auto _ : state) benchmark::DoNotOptimize(text.recognize(photo));
}
BENCHMARK(BM_TextReading)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// A first reading in a process: a new recognizer each time, which starts its engine.
void BM_TextReadingWithEngineStart(benchmark::State& state) {
    const auto& photo = normalisedPhoto();
    for (auto _ : state) {
        TesseractTextRecognizer text(util::Dispatchers::background());
        benchmark::DoNotOptimize(text.recognize(photo));
    }
}
BENCHMARK(BM_TextReadingWithEngineStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BarcodeReading(benchmark::State& state) {
    ZbarBarcodeReader barcode(util::Dispatchers::background());
    const auto& photo = normalisedPhoto();
    for (auto _ : state) benchmark::DoNotOptimize(barcode.read(photo));
}
BENCHMARK(BM_BarcodeReading)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chain reads barcodes from the full-size photo, before it is scaled down.
void BM_BarcodeReadingFullSize(benchmark::State& state) {
    ZbarBarcodeReader barcode(util::Dispatchers::background());
    static const auto photo = boxFront(4032, 3024);
    if (barcode.read(photo) != "4006381333931") {
        state.SkipWithError("the photo does not read back");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(barcode.read(photo));
}
BENCHMARK(BM_BarcodeReadingFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole evidence phase of one 12-megapixel photo as the chain runs it: the normaliser's
// 1280-pixel copy, then the text and the barcode read from the photo itself at once. One photo
// per repetition, cycling through a box front upright, tilted 6 degrees and turned sideways (which
// takes the reader's further passes), so that the median and the 95th percentile are over photos.
// Goal: median at most 600 ms, 95th percentile at most 1200 ms.
void BM_EvidencePhase12MP(benchmark::State& state) {
    static const std::vector<std::vector<uint8_t>> photos = [] {
        std::vector<std::vector<uint8_t>> made;
        for (const double degrees : {0.0, 6.0, 90.0}) {
            LabelPhoto photo;
            photo.width = 4032;
            photo.height = 3024;
            const int s = photo.width / 128;
            photo.texts = {{"SUPER MARIO WORLD", 12 * s, 16 * s, 6 * s, true},
                           {"SUPER NINTENDO ENTERTAINMENT SYSTEM", 12 * s, 30 * s, 3 * s},
                           {"SNS-MW-USA", 12 * s, 84 * s, 2 * s}};
            photo.barcodes = {
                {Symbology::EAN_13, "4006381333931", 70 * s, 50 * s, s / 3 + 2, 14 * s}};
            photo.rotationDegrees = degrees;
            photo.blurRadius = 2;
            photo.jpegQuality = 85;
            made.push_back(photo.jpeg());
        }
        return made;
    }();
    static size_t next = 0;
    const auto normalizer = cartavo::platform::createImageNormalizer(1280, 85);
    TesseractTextRecognizer text(util::Dispatchers::background());
    ZbarBarcodeReader barcode(util::Dispatchers::background());
    benchmark::DoNotOptimize(text.recognize(photos[0]));  // the engines started, as in use
    const auto& photo = photos[next++ % photos.size()];
    for (auto _ : state) {
        benchmark::DoNotOptimize(normalizer->normalize(photo));
        readAtOnce(text, barcode, photo);
    }
}
BENCHMARK(BM_EvidencePhase12MP)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly()
    ->ComputeStatistics("p95", [](const std::vector<double>& times) {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    });

}  // namespace

int main(int argc, char** argv) {
    // The fixture's fonts need a QGuiApplication; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
