// What a model request costs the device before it leaves: a 2 MB photo in Base64, and the whole
// Gemini and chat-completions bodies around it as the clients write them for every attempt. The
// photo is random bytes, as incompressible as JPEG.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/network/HttpClient.h"
#include "data/recognition/RecognitionPrompt.h"
#include "data/recognition/remote/GeminiApi.h"
#include "data/recognition/remote/OpenVlmApi.h"
#include "util/text/Base64.h"

namespace {

using namespace cartavo;

constexpr std::size_t PHOTO_BYTES = 2 * 1024 * 1024;

const std::vector<uint8_t>& photo() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> out(PHOTO_BYTES);
        std::mt19937 random(42);
        for (uint8_t& b : out) b = static_cast<uint8_t>(random());
        return out;
    }();
    return bytes;
}

void BM_Base64TwoMegabytePhoto(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = util::base64Encode(photo());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PHOTO_BYTES));
}
BENCHMARK(BM_Base64TwoMegabytePhoto)->Unit(benchmark::kMillisecond);

void BM_GeminiRequestBody(benchmark::State& state) {
    const data::HttpClient http;
    const data::GeminiApi api(
        http, [] { return std::string(); }, [] { return std::string(); });
    const std::string image = util::base64Encode(photo());
    const std::string prompt(data::RecognitionPrompt::INSTRUCTION);
    for (auto _ : state) {
        std::string body = api.requestBody("gemini-3.6-flash", prompt, "image/jpeg", image);
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(BM_GeminiRequestBody)->Unit(benchmark::kMillisecond);

void BM_ChatRequestBody(benchmark::State& state) {
    const data::HttpClient http;
    const data::OpenVlmApi api(
        http, [] { return std::string(); }, "", [] { return std::string(); });
    const std::string image = util::base64Encode(photo());
    const std::string prompt(data::RecognitionPrompt::INSTRUCTION);
    for (auto _ : state) {
        std::string body =
            api.requestBody("qwen/qwen3-vl-30b-a3b-instruct", prompt, "image/jpeg", image);
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(BM_ChatRequestBody)->Unit(benchmark::kMillisecond);

}  // namespace
