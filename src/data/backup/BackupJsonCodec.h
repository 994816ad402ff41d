#pragma once

#include <string>
#include <string_view>

#include "data/backup/BackupJson.h"
#include "util/json/StrictJson.h"

namespace cartavo::data {

/// The one codec of the backup document, for writing it and for reading it back: the same
/// records, the same keys.
///
/// Writing: compact JSON, the keys in declaration order, every member written, also when it holds
/// its default ("USD", quantity 1, false, empty lists), except one that is none, which is left
/// out. Reading is strict (util::StrictJson): key order does not matter and undeclared keys are
/// skipped, a missing optional key takes its default, while bare words, values of the wrong JSON
/// type, null in a key that cannot be null, integers outside their range and any syntax error
/// fail; and so does a condition (`priceCondition`, `detectedCondition`, `condition`) that is no
/// `ItemCondition` name, since the tables must never hold one.
///
/// Stateless and safe from any thread. Every failure is a util::JsonException (an
/// std::invalid_argument) whose message says what and where.
struct BackupJsonCodec {
    /// Fails only for a confidence that is NaN or infinite, which JSON cannot carry.
    [[nodiscard]] static std::string encode(const BackupJson& document);
    [[nodiscard]] static BackupJson decode(std::string_view text);

    /// The document read once by the same syntax, for several records from one reading (a first
    /// look, then the whole), after which the text can go. Throws as decode.
    [[nodiscard]] static util::JsonValue parse(std::string_view text) {
        return util::StrictJson::parse(text);
    }
    /// The whole from a value `parse` gave, whose texts it takes over.
    [[nodiscard]] static BackupJson decode(util::JsonValue&& document);

    /// Any other record read by the same rules from a document, such as a first look at its
    /// format and application before the whole is read.
    template <class T>
    [[nodiscard]] static T decodeAs(std::string_view text) {
        return util::StrictJson::decode<T>(text);
    }
    template <class T>
    [[nodiscard]] static T decodeAs(const util::JsonValue& document) {
        return util::StrictJson::decodeValue<T>(document);
    }
};

}  // namespace cartavo::data
