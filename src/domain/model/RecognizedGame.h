#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cartavo::domain {

/// One identified title.
struct RecognizedGame {
    /// Below this confidence an identification counts as uncertain.
    static constexpr float LOW_CONFIDENCE = 0.6f;

    std::string title;
    /// The console name.
    std::string platform;
    /// The region as reported, free text (`videoRegion` reads a video region from it).
    std::optional<std::string> region;
    std::optional<int32_t> releaseYear;
    /// From 0 to 1; single precision, as the recognisers compare it.
    float confidence = 0.0f;

    bool operator==(const RecognizedGame&) const = default;
};

/// "RecognizedGame(title=..., platform=..., region=..., releaseYear=..., confidence=0.9)".
[[nodiscard]] std::string toString(const RecognizedGame& g);

}  // namespace cartavo::domain
