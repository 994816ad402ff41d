#include "data/recognition/NormalizingGameRecognitionRepository.h"

#include <string>

#include "i18n/Strings.h"
#include "util/AppLog.h"

namespace cartavo::data {

domain::RecognitionResult NormalizingGameRecognitionRepository::refusedPhoto(
    const UnreadablePhotoException& refused) {
    util::AppLog::log("Recognition",
                      [&] { return std::string("photo refused: ") + refused.what(); });
    return domain::Failed{
        std::string(i18n::Strings::instance().current().scan().photoNotDecodable())};
}

}  // namespace cartavo::data
