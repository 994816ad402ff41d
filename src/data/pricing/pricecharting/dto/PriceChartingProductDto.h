#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// The price guide's answer for one product. Every member is optional; prices are US cents.
struct PriceChartingProductDto {
    /// May arrive as a quoted number.
    std::optional<int64_t> id;
    std::optional<std::string> productName;
    std::optional<std::string> consoleName;
    std::optional<int64_t> loosePrice;
    std::optional<int64_t> cibPrice;
    std::optional<int64_t> newPrice;
    std::optional<int64_t> gradedPrice;
    /// Only "error" has a meaning.
    std::optional<std::string> status;
    std::optional<std::string> errorMessage;

    bool operator==(const PriceChartingProductDto&) const = default;
};

constexpr auto jsonFields(util::JsonTag<PriceChartingProductDto>) {
    using R = PriceChartingProductDto;
    return util::json::fields(
        util::json::field("id", &R::id), util::json::field("product-name", &R::productName),
        util::json::field("console-name", &R::consoleName),
        util::json::field("loose-price", &R::loosePrice),
        util::json::field("cib-price", &R::cibPrice), util::json::field("new-price", &R::newPrice),
        util::json::field("graded-price", &R::gradedPrice), util::json::field("status", &R::status),
        util::json::field("error-message", &R::errorMessage));
}

/// "PriceChartingProductDto(id=1, productName=..., ..., errorMessage=null)".
[[nodiscard]] std::string toString(const PriceChartingProductDto& product);

}  // namespace cartavo::data
