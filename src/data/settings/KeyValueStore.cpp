#include "data/settings/KeyValueStore.h"

#include <charconv>
#include <system_error>

namespace cartavo::data {
namespace {

constexpr std::string_view TRUE_TEXT = "true";
constexpr std::string_view FALSE_TEXT = "false";

std::optional<int64_t> parseLong(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> KeyValueStore::Reader::getString(std::string_view key) const {
    return store_.load(key);
}

std::string KeyValueStore::Reader::getString(std::string_view key,
                                             std::string_view fallback) const {
    auto text = store_.load(key);
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<int64_t> KeyValueStore::Reader::getLong(std::string_view key) const {
    const auto text = store_.load(key);
    return text ? parseLong(*text) : std::nullopt;
}

bool KeyValueStore::Reader::getBool(std::string_view key, bool fallback) const {
    const auto text = store_.load(key);
    if (text == TRUE_TEXT) return true;
    if (text == FALSE_TEXT) return false;
    return fallback;
}

bool KeyValueStore::Reader::has(std::string_view key) const {
    return store_.load(key).has_value();
}

void KeyValueStore::Edit::putString(std::string_view key, std::string_view value) {
    changes_.emplace_back(std::string(key), std::string(value));
}

void KeyValueStore::Edit::putLong(std::string_view key, int64_t value) {
    changes_.emplace_back(std::string(key), std::to_string(value));
}

void KeyValueStore::Edit::putBool(std::string_view key, bool value) {
    changes_.emplace_back(std::string(key), std::string(value ? TRUE_TEXT : FALSE_TEXT));
}

void KeyValueStore::Edit::remove(std::string_view key) {
    changes_.emplace_back(std::string(key), std::nullopt);
}

std::optional<std::string> KeyValueStore::getString(std::string_view key) const {
    return read([&](const Reader& r) { return r.getString(key); });
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    return read([&](const Reader& r) { return r.getString(key, fallback); });
}

std::optional<int64_t> KeyValueStore::getLong(std::string_view key) const {
    return read([&](const Reader& r) { return r.getLong(key); });
}

bool KeyValueStore::getBool(std::string_view key, bool fallback) const {
    return read([&](const Reader& r) { return r.getBool(key, fallback); });
}

bool KeyValueStore::has(std::string_view key) const {
    return read([&](const Reader& r) { return r.has(key); });
}

void KeyValueStore::putString(std::string_view key, std::string_view value) {
    edit([&](Edit& e) { e.putString(key, value); });
}

void KeyValueStore::putLong(std::string_view key, int64_t value) {
    edit([&](Edit& e) { e.putLong(key, value); });
}

void KeyValueStore::putBool(std::string_view key, bool value) {
    edit([&](Edit& e) { e.putBool(key, value); });
}

void KeyValueStore::remove(std::string_view key) {
    edit([&](Edit& e) { e.remove(key); });
}

void KeyValueStore::edit(const std::function<void(Edit&)>& changes) {
    Edit collected;
    changes(collected);
    std::lock_guard lock(mutex_);
    apply(collected);
}

void KeyValueStore::update(const std::function<void(const Reader&, Edit&)>& change) {
    Edit collected;
    std::lock_guard lock(mutex_);
    change(Reader(*this), collected);
    apply(collected);
}

// With mutex_ held.
void KeyValueStore::apply(Edit& edit) {
    if (edit.changes_.empty()) return;
    save(edit.changes_);
    changes_.update([](uint64_t count) { return count + 1; });
}

util::Flow<std::string> KeyValueStore::observeString(std::string key, std::string fallback) const {
    return observe([key = std::move(key), fallback = std::move(fallback)](const Reader& r) {
        return r.getString(key, fallback);
    });
}

util::Flow<std::optional<std::string>> KeyValueStore::observeString(std::string key) const {
    return observe([key = std::move(key)](const Reader& r) { return r.getString(key); });
}

util::Flow<std::optional<int64_t>> KeyValueStore::observeLong(std::string key) const {
    return observe([key = std::move(key)](const Reader& r) { return r.getLong(key); });
}

util::Flow<bool> KeyValueStore::observeBool(std::string key, bool fallback) const {
    return observe(
        [key = std::move(key), fallback](const Reader& r) { return r.getBool(key, fallback); });
}

}  // namespace cartavo::data
