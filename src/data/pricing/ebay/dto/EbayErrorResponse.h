#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// One entry of the `errors` list of an eBay error answer.
struct EbayErrorDetail {
    std::optional<std::string> message;
    std::optional<std::string> longMessage;

    bool operator==(const EbayErrorDetail&) const = default;
};

constexpr auto jsonFields(util::JsonTag<EbayErrorDetail>) {
    using R = EbayErrorDetail;
    return util::json::fields(util::json::field("message", &R::message),
                              util::json::field("longMessage", &R::longMessage));
}

/// eBay's error answer: the OAuth form (`error`, `error_description`) or the REST form
/// (`errors`). Every member is optional.
struct EbayErrorResponse {
    std::optional<std::string> error;
    std::optional<std::string> errorDescription;
    std::vector<EbayErrorDetail> errors;

    bool operator==(const EbayErrorResponse&) const = default;
};

constexpr auto jsonFields(util::JsonTag<EbayErrorResponse>) {
    using R = EbayErrorResponse;
    return util::json::fields(util::json::field("error", &R::error),
                              util::json::field("error_description", &R::errorDescription),
                              util::json::field("errors", &R::errors));
}

}  // namespace cartavo::data
