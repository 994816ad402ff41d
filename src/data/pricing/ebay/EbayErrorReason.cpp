#include "data/pricing/ebay/EbayErrorReason.h"

#include <optional>

#include "data/pricing/ebay/dto/EbayErrorResponse.h"
#include "i18n/Strings.h"
#include "util/json/AppJson.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

std::optional<std::string> reasonOf(const EbayErrorResponse& error) {
    if (error.errorDescription) return error.errorDescription;
    if (error.error) return error.error;
    if (!error.errors.empty()) {
        const EbayErrorDetail& first = error.errors.front();
        if (first.longMessage) return first.longMessage;
        if (first.message) return first.message;
    }
    return std::nullopt;
}

}  // namespace

std::string ebayErrorReason(std::string_view body) {
    std::optional<std::string> reason;
    try {
        reason = reasonOf(util::AppJson::decode<EbayErrorResponse>(body));
    } catch (const util::JsonException&) {
        // Not an error answer: the body speaks for itself.
    }
    const std::string_view text = util::trim(reason ? std::string_view(*reason) : body);
    const std::string_view cut = util::takeUtf16(text, EBAY_REASON_MAX_CHARS);
    if (util::isBlank(cut)) {
        return std::string(i18n::Strings::instance().current().messages().unknownError());
    }
    return std::string(cut);
}

}  // namespace cartavo::data
