#include "data/pricing/ebay/EbayRateLimitException.h"

#include <string>

#include "data/network/RateLimitPause.h"
#include "i18n/Strings.h"

namespace cartavo::data {
namespace {

std::string limitText(std::optional<std::chrono::nanoseconds> wait) {
    const auto& messages = i18n::Strings::instance().current().messages();
    if (!wait) return messages.ebayLimitReached(std::nullopt);
    return messages.ebayLimitReached(formatWait(*wait));
}

}  // namespace

EbayRateLimitException::EbayRateLimitException(std::optional<std::chrono::nanoseconds> wait)
    : std::runtime_error(limitText(wait)), wait_(wait) {}

}  // namespace cartavo::data
