#include "domain/recognition/RecognitionProvider.h"

#include "i18n/Strings.h"

namespace cartavo::domain {

std::string RecognitionProvider::label(std::string_view id) {
    return label(id, i18n::Strings::instance().current().screens());
}

std::string RecognitionProvider::label(std::string_view id, const i18n::ScreenStrings& texts) {
    if (id == ON_DEVICE) return std::string(texts.providerOnDevice());
    if (id == GEMINI) return std::string(texts.providerGemini());
    if (id == OPEN_SOURCE) return std::string(texts.providerOpenSource());
    if (id == FREE) return std::string(texts.providerFree());
    return std::string(id);
}

}  // namespace cartavo::domain
