#include "data/recognition/OpenVlmGameRecognitionRepository.h"

#include <exception>
#include <string>

#include "data/network/FailureMessage.h"
#include "data/network/LogExcerpt.h"
#include "data/recognition/RecognitionPrompt.h"
#include "data/recognition/mapper/RecognitionMapper.h"
#include "i18n/Strings.h"
#include "i18n/messages/MissingAiKeyMessage.h"
#include "util/AppLog.h"
#include "util/TypeName.h"
#include "util/text/Base64.h"

namespace cartavo::data {

domain::RecognitionResult OpenVlmGameRecognitionRepository::recognize(
    const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) {
    if (!api_.hasKey()) return domain::Failed{i18n::missingAiKeyMessage()};
    util::AppLog::log(
        LOG_TAG, [&] { return "recognize() with " + std::to_string(image.size()) + " bytes"; });
    domain::RecognitionResult result;
    try {
        const std::string text =
            api_.generate(RecognitionPrompt::build(hints), "image/jpeg", util::base64Encode(image));
        result = parseRecognizedGameJson(text);
    } catch (const std::exception& e) {
        util::AppLog::log(LOG_TAG, [&] {
            return "exception " + util::simpleTypeName(e) + ": " + logExcerpt(e.what());
        });
        return domain::Failed{failureMessage(
            e, i18n::Strings::instance().current().messages().openVlmRequestFailed())};
    }
    util::AppLog::log(LOG_TAG, [&] { return "result=" + logExcerpt(domain::toString(result)); });
    return result;
}

}  // namespace cartavo::data
