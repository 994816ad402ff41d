#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cartavo::util {

struct JsonMember;

/// A parsed JSON value. Primitives keep the exact text they had: a number literal such as 3600.0
/// stays "3600.0", and a quoted text is told apart from an unquoted token (numbers, true, false
/// and the bare words that lenient reading accepts).
///
/// A moved-from value keeps its kind with unspecified contents, as a moved-from std::string does.
class JsonValue {
public:
    enum class Kind : uint8_t { Null, Literal, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Object = std::vector<JsonMember>;

    JsonValue() noexcept {}  // null
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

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

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    [[nodiscard]] bool isNull() const noexcept { return kind_ == Kind::Null; }
    /// A quoted text or an unquoted token.
    [[nodiscard]] bool isPrimitive() const noexcept {
        return kind_ == Kind::Literal || kind_ == Kind::String;
    }
    [[nodiscard]] bool isString() const noexcept { return kind_ == Kind::String; }
    [[nodiscard]] bool isArray() const noexcept { return kind_ == Kind::Array; }
    [[nodiscard]] bool isObject() const noexcept { return kind_ == Kind::Object; }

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

    bool operator==(const JsonValue& other) const;

private:
    // The reader turns null values into their final contents in place, without a temporary; the
    // become functions are for null values only.
    friend class JsonReader;

    void becomeText(Kind kind, std::string_view text);
    Array& becomeArray() noexcept;
    Object& becomeObject() noexcept;
    void destroy() noexcept;
    void takeFrom(JsonValue& other) noexcept;

    // A tagged union rather than std::variant: building and destroying values is most of a
    // parse, and the variant's visits for both took a sixth of it.
    union {
        std::string text_;  // Literal, String
        Array items_;
        Object members_;
    };
    Kind kind_ = Kind::Null;
};

/// One member of a JSON object, in the order of the text.
struct JsonMember {
    std::string key;
    JsonValue value;
    bool operator==(const JsonMember&) const = default;
};

// Inline below JsonMember, which they need complete: building and destroying values is the hot
// path of every parse.

namespace json::detail {
// Constructs a short text with a length the compiler knows, so that the copy is inlined: for the
// numbers that fill long arrays, a call to memcpy costs more than the copy itself.
template <size_t... N>
void constructShortText(std::string* at, std::string_view text, std::index_sequence<N...>) {
    (void)((text.size() == N && (std::construct_at(at, text.data(), N), true)) || ...);
}
}  // namespace json::detail

inline void JsonValue::becomeText(Kind kind, std::string_view text) {
    if (text.size() < 16) {
        json::detail::constructShortText(&text_, text, std::make_index_sequence<16>{});
    } else {
        std::construct_at(&text_, text);
    }
    kind_ = kind;
}

inline JsonValue::Array& JsonValue::becomeArray() noexcept {
    std::construct_at(&items_);
    kind_ = Kind::Array;
    return items_;
}

inline JsonValue::Object& JsonValue::becomeObject() noexcept {
    std::construct_at(&members_);
    kind_ = Kind::Object;
    return members_;
}

inline void JsonValue::destroy() noexcept {
    switch (kind_) {
        case Kind::Null: break;
        case Kind::Literal:
        case Kind::String: std::destroy_at(&text_); break;
        case Kind::Array: std::destroy_at(&items_); break;
        case Kind::Object: std::destroy_at(&members_); break;
    }
    kind_ = Kind::Null;
}

inline void JsonValue::takeFrom(JsonValue& other) noexcept {
    switch (other.kind_) {
        case Kind::Null: break;
        case Kind::Literal:
        case Kind::String: std::construct_at(&text_, std::move(other.text_)); break;
        case Kind::Array: std::construct_at(&items_, std::move(other.items_)); break;
        case Kind::Object: std::construct_at(&members_, std::move(other.members_)); break;
    }
    kind_ = other.kind_;
}

inline JsonValue::JsonValue(JsonValue&& other) noexcept {
    takeFrom(other);
}

inline JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        // Through a temporary, so that a value may take one of its own children.
        JsonValue taken(std::move(other));
        destroy();
        takeFrom(taken);
    }
    return *this;
}

inline JsonValue::~JsonValue() {
    // Primitives inline, so that destroying a long array is one tight loop.
    if (kind_ == Kind::Literal || kind_ == Kind::String) {
        std::destroy_at(&text_);
    } else if (kind_ != Kind::Null) {
        destroy();
    }
}

}  // namespace cartavo::util
