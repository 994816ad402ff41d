// What a real camera costs the app: turning and encoding one photo (on a worker, once per
// shutter press), and making the viewfinder's picture of one preview frame (on the UI thread,
// 15 times a second).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QVideoFrame>
#include <cstring>

#include "platform/camera/QtCaptureSession.h"

namespace {

QImage photoLike(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255);
    }
    return image;
}

void BM_PhotoTurnedAndEncoded(benchmark::State& state) {
    const QImage captured = photoLike(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        auto bytes = cartavo::platform::QtCaptureSession::photoOf(captured, 1);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PhotoTurnedAndEncoded)
    ->Args({1920, 1080})
    ->Args({3264, 2448})
    ->Unit(benchmark::kMillisecond);

// A webcam's usual frame: NV12 (planar brightness, then interleaved colour at half size).
void BM_PreviewFrameToPicture(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        // A frame keeps its picture once made: each round converts a new one.
        state.PauseTiming();
        QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_NV12));
        if (frame.map(QVideoFrame::WriteOnly)) {
            std::memset(frame.bits(0), 120, std::size_t(frame.mappedBytes(0)));
            std::memset(frame.bits(1), 128, std::size_t(frame.mappedBytes(1)));
            frame.unmap();
        }
        state.ResumeTiming();
        QImage picture = frame.toImage();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_PreviewFrameToPicture)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
