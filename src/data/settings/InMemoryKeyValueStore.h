#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings/KeyValueStore.h"

namespace cartavo::data {

/// A KeyValueStore kept in memory for the life of the object: for tests, and wherever settings
/// need not outlive the process. Same thread contract as KeyValueStore.
class InMemoryKeyValueStore final : public KeyValueStore {
public:
    InMemoryKeyValueStore() = default;

    /// How many changes were saved (an `edit` or `update` that changed nothing saves nothing).
    [[nodiscard]] std::size_t saveCount() const;

protected:
    [[nodiscard]] std::optional<std::string> load(std::string_view key) const override;
    void save(
        const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) override;

private:
    // Guarded by the store's lock, like every backend.
    std::map<std::string, std::string, std::less<>> values_;
    std::size_t saves_ = 0;
};

}  // namespace cartavo::data
