#include "data/recognition/remote/ModelErrorBody.h"

#include <exception>

#include "data/network/RateLimitPause.h"
#include "i18n/Strings.h"
#include "util/json/AppJson.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

// The "error" object of a body, or none when the body is not an object holding one.
std::optional<util::JsonValue> errorObjectOf(std::string_view body) {
    try {
        util::JsonValue document = util::AppJson::parse(body);
        if (!document.isObject()) return std::nullopt;
        const util::JsonValue* error = document.find("error");
        if (error == nullptr || !error->isObject()) return std::nullopt;
        return *error;
    } catch (const util::JsonException&) {
        return std::nullopt;
    }
}

// The text of a plain value; none for null, absence, and (not expected from the service) objects
// and arrays.
std::optional<std::string> plainText(const util::JsonValue& object, std::string_view key) {
    const util::JsonValue* value = object.find(key);
    if (value == nullptr || !value->isPrimitive()) return std::nullopt;
    return value->text();
}

}  // namespace

std::string errorMessage(std::string_view body) {
    std::string detail(body);
    if (const auto error = errorObjectOf(body)) {
        const auto status = plainText(*error, "status");
        const auto message = plainText(*error, "message");
        if (message) detail = status ? *status + ": " + *message : *message;
    }
    const std::string_view cut = util::takeUtf16(util::trim(detail), MAX_ERROR_DETAIL_CHARS);
    if (util::isBlank(cut)) {
        return std::string(i18n::Strings::instance().current().messages().unknownError());
    }
    return std::string(cut);
}

std::optional<std::chrono::nanoseconds> retryDelayOf(std::string_view body) {
    const auto error = errorObjectOf(body);
    if (!error) return std::nullopt;
    const util::JsonValue* details = error->find("details");
    if (details == nullptr || !details->isArray()) return std::nullopt;
    for (const util::JsonValue& entry : details->items()) {
        if (!entry.isObject()) continue;
        const util::JsonValue* delay = entry.find("retryDelay");
        if (delay == nullptr || delay->isNull()) continue;
        if (!delay->isPrimitive()) return std::nullopt;
        std::string_view text = util::trim(delay->text());
        if (text.ends_with('s')) text.remove_suffix(1);
        return waitSeconds(text);
    }
    return std::nullopt;
}

}  // namespace cartavo::data
