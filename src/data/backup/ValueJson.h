#pragma once

#include <cstdint>
#include <string>

#include "util/json/JsonCodec.h"

namespace cartavo::data {

/// One row of `owned_value_history` in the backup document: the value of one owned item on one
/// day (days since 1970-01-01 in the zone in force when it was recorded), the currency before the
/// time it was recorded.
struct ValueJson {
    int64_t ownedId = 0;
    int64_t day = 0;
    int64_t valueCents = 0;
    std::string currency = "USD";
    int64_t valuedAt = 0;

    bool operator==(const ValueJson&) const = default;
};

constexpr auto jsonFields(util::JsonTag<ValueJson> /*unused*/) {
    using R = ValueJson;
    namespace json = util::json;
    return json::fields(json::required("ownedId", &R::ownedId), json::required("day", &R::day),
                        json::required("valueCents", &R::valueCents),
                        json::always("currency", &R::currency),
                        json::required("valuedAt", &R::valuedAt));
}

/// "ValueJson(ownedId=5, day=..., ...)", the members in declaration order.
[[nodiscard]] std::string toString(const ValueJson& row);

}  // namespace cartavo::data
