#include "presentation/settings/RecognitionProviderLabel.h"

#include "domain/recognition/RecognitionProvider.h"
#include "i18n/Strings.h"

namespace cartavo::presentation {

using domain::RecognitionProvider;

std::string recognitionProviderLabel(std::string_view id) {
    return recognitionProviderLabel(id, i18n::Strings::instance().current().screens());
}

std::string recognitionProviderLabel(std::string_view id, const i18n::ScreenStrings& texts) {
    if (id == RecognitionProvider::ON_DEVICE) return std::string(texts.providerOnDevice());
    if (id == RecognitionProvider::GEMINI) return std::string(texts.providerGemini());
    if (id == RecognitionProvider::OPEN_SOURCE) return std::string(texts.providerOpenSource());
    if (id == RecognitionProvider::FREE) return std::string(texts.providerFree());
    return std::string(id);
}

}  // namespace cartavo::presentation
