#include "data/network/FailureMessage.h"

#include "data/network/HttpException.h"
#include "i18n/Strings.h"
#include "util/text/Unicode.h"

namespace cartavo::data {

std::string failureMessage(const std::exception& failure, std::string_view fallback) {
    if (const auto* http = dynamic_cast<const HttpException*>(&failure);
        http && http->isTimeout()) {
        return std::string(i18n::Strings::instance().current().messages().timedOut());
    }
    std::string message = redactSecrets(util::trim(failure.what()));
    if (util::isBlank(message)) return std::string(fallback);
    return message;
}

}  // namespace cartavo::data
