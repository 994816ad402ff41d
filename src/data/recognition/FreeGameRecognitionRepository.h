#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/network/HttpClient.h"
#include "data/recognition/remote/GeminiApi.h"
#include "data/recognition/remote/OpenVlmApi.h"
#include "domain/repository/GameRecognitionRepository.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::data {

/// The free provider: asks the first recognizer (a Gemma model) and, only when that fails, the
/// second (a Nemotron model). The second model's identification must be proved on the label, so
/// it comes back with needsProof set; when both fail, the result names both failures, each cut
/// to FAILURE_EXCERPT_CHARS characters. A NotFound from the first model is final.
///
/// Threads: stateless; any number of recognitions may run at once from worker threads. Catches
/// nothing itself: its recognizers turn service failures into Failed, and cancellation passes.
class FreeGameRecognitionRepository final : public domain::GameRecognitionRepository {
public:
    static constexpr std::string_view LOG_TAG = "FreeRecognition";
    static constexpr std::size_t FAILURE_EXCERPT_CHARS = 110;

    FreeGameRecognitionRepository(std::shared_ptr<domain::GameRecognitionRepository> first,
                                  std::shared_ptr<domain::GameRecognitionRepository> second)
        : first_(std::move(first)), second_(std::move(second)) {}

    [[nodiscard]] domain::RecognitionResult recognize(
        const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) override;

private:
    const std::shared_ptr<domain::GameRecognitionRepository> first_;
    const std::shared_ptr<domain::GameRecognitionRepository> second_;
};

/// Where the free provider's clients go, and the time they wait on. The defaults are the real
/// services; tests point both at loopback fakes.
struct FreeRecognitionSettings {
    std::string geminiBaseUrl{GeminiApiOptions::DEFAULT_BASE_URL};
    std::string openRouterBaseUrl{OpenVlmApiOptions::OPENROUTER_BASE_URL};
    /// Request and socket time-out of each Gemma attempt.
    int64_t gemmaAttemptTimeoutMillis = 10000;
    const util::TimeSource* time = &util::SystemTime::instance();
};

/// The waits between Gemma attempts.
inline constexpr std::array<int64_t, 2> FREE_GEMMA_RETRY_DELAYS_MILLIS{300, 700};
/// The Gemma client's whole budget.
inline constexpr int64_t FREE_GEMMA_BUDGET_MILLIS = 12000;

/// A new free provider with two clients of its own over `client`: a Gemini client for
/// FreeModels::GEMMA (the id sent as it is, no fallback, waits 300 and 700 ms, the Gemma attempt
/// time-out, a 12000 ms budget) with the Gemini key, and a chat-completions client on OpenRouter
/// for FreeModels::NEMOTRON (no fallback, reasoning off) with the OpenRouter key. The key
/// providers are asked on every recognition. `client` and the settings' time source must outlive
/// the result.
[[nodiscard]] std::shared_ptr<FreeGameRecognitionRepository> freeRecognitionRepository(
    const HttpClient& client, GeminiApi::KeyProvider geminiKey,
    OpenVlmApi::KeyProvider openRouterKey, const FreeRecognitionSettings& settings = {});

}  // namespace cartavo::data
