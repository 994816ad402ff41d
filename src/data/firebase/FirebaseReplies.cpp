#include "data/firebase/FirebaseReplies.h"

#include <charconv>
#include <system_error>

#include "data/keys/ApiKeysFetchException.h"
#include "util/json/AppJson.h"
#include "util/json/JsonException.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data::firebase {
namespace {

constexpr size_t ERROR_EXCERPT_CHARS = 200;

std::optional<util::JsonValue> tryParse(std::string_view text) {
    try {
        return util::AppJson::parse(text);
    } catch (const util::JsonException&) {
        return std::nullopt;
    }
}

}  // namespace

util::JsonValue parseObject(std::string_view text) {
    std::optional<util::JsonValue> value = tryParse(text);
    if (!value || !value->isObject()) {
        throw ApiKeysFetchException(domain::ApiKeysProblem::SERVER, "Unreadable Firebase reply");
    }
    return std::move(*value);
}

std::optional<std::string> stringField(const util::JsonValue& object, std::string_view name) {
    const util::JsonValue* member = object.find(name);
    if (member == nullptr || member->isNull()) return std::nullopt;
    if (!member->isPrimitive()) {
        throw util::JsonException("member '" + std::string(name) + "' is not a plain value");
    }
    return member->text();
}

std::string documentString(const util::JsonValue& fields, std::string_view name) {
    const util::JsonValue* field = fields.find(name);
    if (field == nullptr || !field->isObject()) return {};
    const util::JsonValue* value = field->find("stringValue");
    if (value == nullptr || !value->isPrimitive()) return {};
    return std::string(util::trim(value->text()));
}

std::string errorDetail(std::string_view text) {
    std::string detail;
    const std::optional<util::JsonValue> reply = tryParse(text);
    const util::JsonValue* error = reply && reply->isObject() ? reply->find("error") : nullptr;
    if (error != nullptr && error->isObject()) {
        const std::optional<std::string> status = stringField(*error, "status");
        const std::optional<std::string> message = stringField(*error, "message");
        if (status) detail = *status;
        if (status && message) detail += ": ";
        if (message) detail += *message;
    }
    if (util::isBlank(detail)) return std::string(util::takeUtf16(text, ERROR_EXCERPT_CHARS));
    return detail;
}

std::optional<int64_t> lifetimeSeconds(const std::optional<std::string>& text, int64_t longest) {
    if (!text) return std::nullopt;
    std::string_view digits = *text;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    int64_t value = 0;
    const char* const last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    if (value > longest) return std::nullopt;
    return value;
}

}  // namespace cartavo::data::firebase
