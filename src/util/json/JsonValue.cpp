#include "util/json/JsonValue.h"

#include "util/json/JsonException.h"
#include "util/text/TextForm.h"

namespace cartavo::util {

JsonValue JsonValue::literal(std::string text) {
    return JsonValue(std::in_place_type<LiteralText>, LiteralText{std::move(text)});
}

JsonValue JsonValue::string(std::string text) {
    return JsonValue(std::in_place_type<StringText>, StringText{std::move(text)});
}

JsonValue JsonValue::boolean(bool value) {
    return literal(value ? "true" : "false");
}

JsonValue JsonValue::number(int64_t value) {
    return literal(std::to_string(value));
}

JsonValue JsonValue::number(double value) {
    return literal(doubleText(value));
}

JsonValue JsonValue::array() {
    return array(Array{});
}

JsonValue JsonValue::array(Array items) {
    return JsonValue(std::in_place_type<Array>, std::move(items));
}

JsonValue JsonValue::object() {
    return object(Object{});
}

JsonValue JsonValue::object(Object members) {
    return JsonValue(std::in_place_type<Object>, std::move(members));
}

const std::string& JsonValue::text() const {
    if (const auto* l = std::get_if<LiteralText>(&data_)) return l->text;
    if (const auto* s = std::get_if<StringText>(&data_)) return s->text;
    throw JsonException("expected a JSON primitive");
}

std::string& JsonValue::text() {
    if (auto* l = std::get_if<LiteralText>(&data_)) return l->text;
    if (auto* s = std::get_if<StringText>(&data_)) return s->text;
    throw JsonException("expected a JSON primitive");
}

const JsonValue::Array& JsonValue::items() const {
    if (const auto* a = std::get_if<Array>(&data_)) return *a;
    throw JsonException("expected a JSON array");
}

JsonValue::Array& JsonValue::items() {
    if (auto* a = std::get_if<Array>(&data_)) return *a;
    throw JsonException("expected a JSON array");
}

const JsonValue::Object& JsonValue::members() const {
    if (const auto* o = std::get_if<Object>(&data_)) return *o;
    throw JsonException("expected a JSON object");
}

JsonValue::Object& JsonValue::members() {
    if (auto* o = std::get_if<Object>(&data_)) return *o;
    throw JsonException("expected a JSON object");
}

const JsonValue* JsonValue::find(std::string_view key) const noexcept {
    const auto* o = std::get_if<Object>(&data_);
    if (o == nullptr) return nullptr;
    for (auto it = o->rbegin(); it != o->rend(); ++it) {
        if (it->key == key) return &it->value;
    }
    return nullptr;
}

JsonValue& JsonValue::set(std::string key, JsonValue value) {
    auto& o = members();
    for (auto& m : o) {
        if (m.key == key) {
            m.value = std::move(value);
            return m.value;
        }
    }
    o.push_back(JsonMember{std::move(key), std::move(value)});
    return o.back().value;
}

}  // namespace cartavo::util
