#include "domain/model/ApiKeys.h"

#include <string_view>

#include "util/text/TextForm.h"
#include "util/text/Unicode.h"

namespace cartavo::domain {
namespace {

const std::string& orBlank(const std::string& mine, const std::string& theirs) {
    return util::isBlank(mine) ? theirs : mine;
}

std::string_view presence(const std::string& key) {
    return util::isBlank(key) ? "none" : "set";
}

}  // namespace

bool ApiKeys::isEmpty() const noexcept {
    return util::isBlank(gemini) && util::isBlank(openRouter) && util::isBlank(ebayAppId)
           && util::isBlank(ebayCertId) && util::isBlank(priceCharting);
}

ApiKeys ApiKeys::orElse(const ApiKeys& other) const {
    return ApiKeys{
        .gemini = orBlank(gemini, other.gemini),
        .openRouter = orBlank(openRouter, other.openRouter),
        .ebayAppId = orBlank(ebayAppId, other.ebayAppId),
        .ebayCertId = orBlank(ebayCertId, other.ebayCertId),
        .priceCharting = orBlank(priceCharting, other.priceCharting),
    };
}

std::string toString(const ApiKeys& keys) {
    return util::RecordText("ApiKeys")
        .add("gemini", presence(keys.gemini))
        .add("openRouter", presence(keys.openRouter))
        .add("ebayAppId", presence(keys.ebayAppId))
        .add("ebayCertId", presence(keys.ebayCertId))
        .add("priceCharting", presence(keys.priceCharting))
        .str();
}

}  // namespace cartavo::domain
