#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/scannedgame/local/LegacyPlatforms.h"

namespace cartavo::testing {

/// A small platform vocabulary: exactly the names and IGDB numbers a test gives, nothing else.
class FakeLegacyPlatforms final : public data::LegacyPlatforms {
public:
    FakeLegacyPlatforms() = default;
    FakeLegacyPlatforms(std::map<std::string, std::string, std::less<>> keysByName,
                        std::map<int64_t, data::IgdbConsole> consoles)
        : keysByName_(std::move(keysByName)), consoles_(std::move(consoles)) {}

    [[nodiscard]] std::optional<std::string> keyOf(std::string_view platformName) const override {
        const auto it = keysByName_.find(platformName);
        if (it == keysByName_.end()) return std::nullopt;
        return it->second;
    }
    [[nodiscard]] std::optional<data::IgdbConsole> igdbConsole(int64_t platformId) const override {
        const auto it = consoles_.find(platformId);
        if (it == consoles_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, std::string, std::less<>> keysByName_;
    std::map<int64_t, data::IgdbConsole> consoles_;
};

}  // namespace cartavo::testing
