#include "data/recognition/FreeGameRecognitionRepository.h"

#include <utility>
#include <variant>

#include "data/recognition/GeminiGameRecognitionRepository.h"
#include "data/recognition/OpenVlmGameRecognitionRepository.h"
#include "domain/model/FreeModels.h"
#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

// The two clients and their recognizers, kept together so that the clients outlive the
// recognizers that use them.
struct FreeModelsHolder {
    FreeModelsHolder(const HttpClient& client, GeminiApi::KeyProvider geminiKey,
                     OpenVlmApi::KeyProvider openRouterKey, const FreeRecognitionSettings& s)
        : gemma(
            client, std::move(geminiKey), [] { return std::string(domain::FreeModels::GEMMA); },
            GeminiApiOptions{
                .resolveModel = [](const std::string& id) { return id; },
                .fallbackFor = [](const std::string&) -> std::optional<std::string> {
                    return std::nullopt;
                },
                .retryDelaysMillis = {FREE_GEMMA_RETRY_DELAYS_MILLIS.begin(),
                                      FREE_GEMMA_RETRY_DELAYS_MILLIS.end()},
                .attemptTimeoutMillisFor =
                    [timeout = s.gemmaAttemptTimeoutMillis](const std::string&) { return timeout; },
                .totalBudgetMillis = FREE_GEMMA_BUDGET_MILLIS,
                .baseUrl = s.geminiBaseUrl,
            },
            *s.time),
          nemotron(
              client, std::move(openRouterKey), s.openRouterBaseUrl,
              [] { return std::string(domain::FreeModels::NEMOTRON); },
              OpenVlmApiOptions{
                  .resolveModel = [](const std::string& id) { return id; },
                  .reasoningEnabled = false,
                  .fallbackFor = [](const std::string&) -> std::optional<std::string> {
                      return std::nullopt;
                  },
                  .openRouterBaseUrl = s.openRouterBaseUrl,
              },
              *s.time),
          first(gemma),
          second(nemotron) {}

    GeminiApi gemma;
    OpenVlmApi nemotron;
    GeminiGameRecognitionRepository first;
    OpenVlmGameRecognitionRepository second;
};

}  // namespace

domain::RecognitionResult FreeGameRecognitionRepository::recognize(
    const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) {
    domain::RecognitionResult first = first_->recognize(image, hints);
    const auto* firstFailure = std::get_if<domain::Failed>(&first);
    if (firstFailure == nullptr) return first;
    util::AppLog::log(LOG_TAG, [&] {
        return "first free model failed (" + firstFailure->message + "); trying the second";
    });

    domain::RecognitionResult second = second_->recognize(image, hints);
    if (auto* identified = std::get_if<domain::Identified>(&second)) {
        identified->needsProof = true;
        return second;
    }
    if (const auto* secondFailure = std::get_if<domain::Failed>(&second)) {
        return domain::Failed{
            i18n::Strings::instance().current().messages().neitherFreeModelAnswered(
                util::takeUtf16(firstFailure->message, FAILURE_EXCERPT_CHARS),
                util::takeUtf16(secondFailure->message, FAILURE_EXCERPT_CHARS))};
    }
    return second;
}

std::shared_ptr<FreeGameRecognitionRepository> freeRecognitionRepository(
    const HttpClient& client, GeminiApi::KeyProvider geminiKey,
    OpenVlmApi::KeyProvider openRouterKey, const FreeRecognitionSettings& settings) {
    auto holder = std::make_shared<FreeModelsHolder>(client, std::move(geminiKey),
                                                     std::move(openRouterKey), settings);
    // Each recognizer shares ownership of the whole holder.
    std::shared_ptr<domain::GameRecognitionRepository> first(holder, &holder->first);
    std::shared_ptr<domain::GameRecognitionRepository> second(holder, &holder->second);
    return std::make_shared<FreeGameRecognitionRepository>(std::move(first), std::move(second));
}

}  // namespace cartavo::data
