#include "data/recognition/GeminiGameRecognitionRepository.h"

#include <exception>
#include <optional>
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
#include "util/text/TextForm.h"
#include "util/text/Unicode.h"

namespace cartavo::data {
namespace {

// The answer: the first candidate's first part that is not a thought and has text.
std::optional<std::string> answerText(const GeminiResponse& response) {
    if (response.candidates.empty() || !response.candidates.front().content) return std::nullopt;
    for (const GeminiResponsePart& part : response.candidates.front().content->parts) {
        if (part.thought == true) continue;
        if (part.text && !util::isBlank(*part.text)) return part.text;
    }
    return std::nullopt;
}

domain::RecognitionResult ask(const GeminiApi& api, const std::vector<uint8_t>& image,
                              const domain::RecognitionHints& hints) {
    const std::string prompt = RecognitionPrompt::build(hints);
    const GeminiResponse response = api.generate(prompt, "image/jpeg", util::base64Encode(image));
    if (const std::optional<std::string> text = answerText(response)) {
        return parseRecognizedGameJson(*text);
    }
    util::AppLog::log("RecognitionMapper", [] { return "no candidate text -> Failed"; });
    return domain::Failed{
        std::string(i18n::Strings::instance().current().messages().geminiNoAnswer())};
}

}  // namespace

domain::RecognitionResult GeminiGameRecognitionRepository::recognize(
    const std::vector<uint8_t>& image, const domain::RecognitionHints& hints) {
    if (!api_.hasKey()) return domain::Failed{i18n::missingAiKeyMessage()};
    util::AppLog::log(LOG_TAG, [&] {
        return "recognize() with " + std::to_string(image.size())
               + " bytes, labelCode=" + util::textOf(hints.labelCode);
    });
    domain::RecognitionResult result;
    try {
        result = ask(api_, image, hints);
    } catch (const std::exception& e) {
        util::AppLog::log(LOG_TAG, [&] {
            return "exception " + util::simpleTypeName(e) + ": " + logExcerpt(e.what());
        });
        return domain::Failed{failureMessage(
            e, i18n::Strings::instance().current().messages().geminiRequestFailed())};
    }
    util::AppLog::log(LOG_TAG, [&] { return "result=" + logExcerpt(domain::toString(result)); });
    return result;
}

}  // namespace cartavo::data
