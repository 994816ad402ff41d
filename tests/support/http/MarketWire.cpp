#include "support/http/MarketWire.h"

#include "util/json/AppJson.h"

namespace cartavo::testing {
namespace {

using util::JsonValue;

void setIfAny(JsonValue& object, std::string key, const std::optional<std::string>& value) {
    if (value) object.set(std::move(key), JsonValue::string(*value));
}

void setIfAny(JsonValue& object, std::string key, const std::optional<int64_t>& value) {
    if (value) object.set(std::move(key), JsonValue::number(*value));
}

JsonValue money(const std::string& value, const std::string& currency) {
    return JsonValue::object(
        {{"value", JsonValue::string(value)}, {"currency", JsonValue::string(currency)}});
}

}  // namespace

namespace ebay {

CannedAnswer tokenReply(std::string_view token, int64_t expiresIn) {
    return CannedAnswer::json(
        200, util::AppJson::write(JsonValue::object(
                 {{"access_token", JsonValue::string(std::string(token))},
                  {"expires_in", JsonValue::number(expiresIn)},
                  {"token_type", JsonValue::string("Application Access Token")}})));
}

std::string itemJson(const Item& item) {
    JsonValue object = JsonValue::object();
    object.set("title", JsonValue::string(item.title));
    object.set("price", money(item.price, item.currency));
    setIfAny(object, "itemWebUrl", item.url);
    setIfAny(object, "condition", item.condition);
    setIfAny(object, "conditionId", item.conditionId);
    if (item.imageUrl) {
        object.set("image", JsonValue::object({{"imageUrl", JsonValue::string(*item.imageUrl)}}));
    }
    if (item.shipping) {
        object.set("shippingOptions",
                   JsonValue::array({JsonValue::object(
                       {{"shippingCostType", JsonValue::string("FIXED")},
                        {"shippingCost", money(*item.shipping, item.shippingCurrency)}})}));
    }
    return util::AppJson::write(object);
}

CannedAnswer searchReplyOf(const std::vector<std::string>& itemObjects) {
    std::string items;
    for (const std::string& object : itemObjects) {
        if (!items.empty()) items += ',';
        items += object;
    }
    return CannedAnswer::json(200, R"({"href":"x","total":)" + std::to_string(itemObjects.size())
                                       + R"(,"itemSummaries":[)" + items + "]}");
}

CannedAnswer searchReply(const std::vector<Item>& items) {
    std::vector<std::string> objects;
    objects.reserve(items.size());
    for (const Item& item : items) objects.push_back(itemJson(item));
    return searchReplyOf(objects);
}

CannedAnswer errorReply(int status, std::string_view message,
                        std::optional<std::string_view> longMessage) {
    JsonValue error = JsonValue::object({{"errorId", JsonValue::number(int64_t{1001})},
                                         {"message", JsonValue::string(std::string(message))}});
    if (longMessage) error.set("longMessage", JsonValue::string(std::string(*longMessage)));
    return CannedAnswer::json(
        status, util::AppJson::write(JsonValue::object({{"errors", JsonValue::array({error})}})));
}

}  // namespace ebay

namespace pricecharting {

CannedAnswer productReply(const Product& product) {
    JsonValue object = JsonValue::object({{"status", JsonValue::string("success")}});
    setIfAny(object, "id", product.id);
    setIfAny(object, "product-name", product.name);
    setIfAny(object, "console-name", product.console);
    setIfAny(object, "loose-price", product.loose);
    setIfAny(object, "cib-price", product.cib);
    setIfAny(object, "new-price", product.sealed);
    setIfAny(object, "graded-price", product.graded);
    return CannedAnswer::json(200, util::AppJson::write(object));
}

CannedAnswer errorReply(int status, std::string_view message) {
    return CannedAnswer::json(status,
                              util::AppJson::write(JsonValue::object(
                                  {{"status", JsonValue::string("error")},
                                   {"error-message", JsonValue::string(std::string(message))}})));
}

}  // namespace pricecharting

}  // namespace cartavo::testing
