#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cartavo::util {

struct JsonMember;

/// A parsed JSON value. Primitives keep the exact text they had: a number literal such as 3600.0
/// stays "3600.0", and a quoted text is told apart from an unquoted token (numbers, true, false
/// and the bare words that lenient reading accepts).
class JsonValue {
public:
    enum class Kind : uint8_t { Null, Literal, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Object = std::vector<JsonMember>;

    JsonValue() noexcept = default;  // null
    static JsonValue literal(std::string text);
    static JsonValue string(std::string text);
    static JsonValue boolean(bool value);
    static JsonValue number(int64_t value);
    static JsonValue number(double value);
    // Overloads rather than `= {}` defaults: a default argument would need JsonMember complete
    // here, which clang enforces.
    static JsonValue array();
    static JsonValue array(Array items);
    static JsonValue object();
    static JsonValue object(Object members);

    [[nodiscard]] Kind kind() const noexcept { return static_cast<Kind>(data_.index()); }
    [[nodiscard]] bool isNull() const noexcept { return kind() == Kind::Null; }
    /// A quoted text or an unquoted token.
    [[nodiscard]] bool isPrimitive() const noexcept {
        return kind() == Kind::Literal || kind() == Kind::String;
    }
    [[nodiscard]] bool isString() const noexcept { return kind() == Kind::String; }
    [[nodiscard]] bool isArray() const noexcept { return kind() == Kind::Array; }
    [[nodiscard]] bool isObject() const noexcept { return kind() == Kind::Object; }

    /// The text of a primitive (without quotes); throws JsonException for other kinds.
    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] std::string& text();
    [[nodiscard]] const Array& items() const;
    [[nodiscard]] Array& items();
    [[nodiscard]] const Object& members() const;
    [[nodiscard]] Object& members();

    /// The member of that key in an object (the last one when a key repeats), or nullptr when
    /// absent or when this is no object.
    [[nodiscard]] const JsonValue* find(std::string_view key) const noexcept;
    /// Adds or replaces a member of an object.
    JsonValue& set(std::string key, JsonValue value);

    bool operator==(const JsonValue& other) const = default;

private:
    struct LiteralText {
        std::string text;
        bool operator==(const LiteralText&) const = default;
    };
    struct StringText {
        std::string text;
        bool operator==(const StringText&) const = default;
    };
    template <class Alternative, class... Args>
    explicit JsonValue(std::in_place_type_t<Alternative> type, Args&&... args)
        : data_(type, std::forward<Args>(args)...) {}

    std::variant<std::monostate, LiteralText, StringText, Array, Object> data_;
};

/// One member of a JSON object, in the order of the text.
struct JsonMember {
    std::string key;
    JsonValue value;
    bool operator==(const JsonMember&) const = default;
};

}  // namespace cartavo::util
