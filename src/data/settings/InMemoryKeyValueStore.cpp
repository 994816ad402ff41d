#include "data/settings/InMemoryKeyValueStore.h"

namespace cartavo::data {

std::size_t InMemoryKeyValueStore::saveCount() const {
    return read([this](const Reader&) { return saves_; });
}

std::optional<std::string> InMemoryKeyValueStore::load(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void InMemoryKeyValueStore::save(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) {
    for (const auto& [key, value] : changes) {
        if (value) {
            values_.insert_or_assign(key, *value);
        } else {
            values_.erase(key);
        }
    }
    ++saves_;
}

}  // namespace cartavo::data
