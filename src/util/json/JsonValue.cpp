#include "util/json/JsonValue.h"

#include "util/json/JsonException.h"
#include "util/text/TextForm.h"

namespace cartavo::util {

JsonValue::JsonValue(const JsonValue& other) {
    switch (other.kind_) {
        case Kind::Null: break;
        case Kind::Literal:
        case Kind::String: std::construct_at(&text_, other.text_); break;
        case Kind::Array: std::construct_at(&items_, other.items_); break;
        case Kind::Object: std::construct_at(&members_, other.members_); break;
    }
    kind_ = other.kind_;  // only once the copy stands, so a failed copy leaves a null
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) *this = JsonValue(other);
    return *this;
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Literal:
        case Kind::String: return text_ == other.text_;
        case Kind::Array: return items_ == other.items_;
        case Kind::Object: return members_ == other.members_;
    }
    return false;
}

JsonValue JsonValue::literal(std::string text) {
    JsonValue v;
    std::construct_at(&v.text_, std::move(text));
    v.kind_ = Kind::Literal;
    return v;
}

JsonValue JsonValue::string(std::string text) {
    JsonValue v;
    std::construct_at(&v.text_, std::move(text));
    v.kind_ = Kind::String;
    return v;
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
    JsonValue v;
    v.becomeArray() = std::move(items);
    return v;
}

JsonValue JsonValue::object() {
    return object(Object{});
}

JsonValue JsonValue::object(Object members) {
    JsonValue v;
    v.becomeObject() = std::move(members);
    return v;
}

const std::string& JsonValue::text() const {
    if (!isPrimitive()) throw JsonException("expected a JSON primitive");
    return text_;
}

std::string& JsonValue::text() {
    if (!isPrimitive()) throw JsonException("expected a JSON primitive");
    return text_;
}

const JsonValue::Array& JsonValue::items() const {
    if (!isArray()) throw JsonException("expected a JSON array");
    return items_;
}

JsonValue::Array& JsonValue::items() {
    if (!isArray()) throw JsonException("expected a JSON array");
    return items_;
}

const JsonValue::Object& JsonValue::members() const {
    if (!isObject()) throw JsonException("expected a JSON object");
    return members_;
}

JsonValue::Object& JsonValue::members() {
    if (!isObject()) throw JsonException("expected a JSON object");
    return members_;
}

const JsonValue* JsonValue::find(std::string_view key) const noexcept {
    if (!isObject()) return nullptr;
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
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
