#include "data/recognition/ProviderSelectingGameRecognitionRepository.h"

#include <utility>

#include "domain/recognition/RecognitionProvider.h"
#include "util/AppLog.h"

namespace cartavo::data {

ProviderSelectingGameRecognitionRepository::ProviderSelectingGameRecognitionRepository(
    std::shared_ptr<domain::GameRecognitionRepository> gemini,
    std::shared_ptr<domain::GameRecognitionRepository> openVlm,
    std::shared_ptr<domain::GameRecognitionRepository> free,
    std::shared_ptr<domain::GameRecognitionRepository> onDevice,
    domain::SettingsRepository& settings)
    : gemini_(std::move(gemini)),
      openVlm_(std::move(openVlm)),
      free_(std::move(free)),
      onDevice_(std::move(onDevice)),
      settings_(settings) {}

domain::RecognitionResult ProviderSelectingGameRecognitionRepository::recognize(
    const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) {
    const std::string provider = settings_.currentRecognitionProvider();
    util::AppLog::log(LOG_TAG, [&] { return "provider=" + provider; });
    domain::GameRecognitionRepository* chosen = gemini_.get();
    if (provider == domain::RecognitionProvider::ON_DEVICE) {
        chosen = onDevice_.get();
    } else if (provider == domain::RecognitionProvider::OPEN_SOURCE) {
        chosen = openVlm_.get();
    } else if (provider == domain::RecognitionProvider::FREE) {
        chosen = free_.get();
    }
    return chosen->recognize(image, hints);
}

}  // namespace cartavo::data
