#pragma once

#include <cstdint>
#include <string>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// The answer of eBay's OAuth token endpoint. All three members are required: a missing or null
/// one fails the decoding, and no default lifetime is assumed.
struct EbayTokenResponse {
    std::string accessToken;
    /// The token's lifetime in seconds.
    int64_t expiresInSeconds = 0;
    /// Read, never checked.
    std::string tokenType;

    bool operator==(const EbayTokenResponse&) const = default;
};

constexpr auto jsonFields(util::JsonTag<EbayTokenResponse>) {
    using R = EbayTokenResponse;
    return util::json::fields(util::json::required("access_token", &R::accessToken),
                              util::json::required("expires_in", &R::expiresInSeconds),
                              util::json::required("token_type", &R::tokenType));
}

}  // namespace cartavo::data
