#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/model/ScannedGame.h"

namespace cartavo::domain {

/// Scan identifier to share of an asking price in cents, in the order of the lot's games.
struct AskingShares {
    std::vector<std::pair<int64_t, int64_t>> entries;

    /// The share of one scan; none for a game that takes no part.
    [[nodiscard]] std::optional<int64_t> get(int64_t scanId) const noexcept;
    [[nodiscard]] bool empty() const noexcept { return entries.empty(); }
    [[nodiscard]] size_t size() const noexcept { return entries.size(); }

    bool operator==(const AskingShares&) const = default;
};

/// Splits `askingCents` over the games in proportion to their last prices in `currency`, to the
/// cent (largest remainder: the cents lost to rounding go one each to the games that lost the
/// most; ties to the earlier game). Only games priced above 0 take part; when none is, all share
/// evenly. The shares add up to exactly `askingCents`. No games or a negative asking price give
/// no shares. Products are taken in 128 bits, so no amount can overflow.
[[nodiscard]] AskingShares shareOfAsking(int64_t askingCents, const std::vector<ScannedGame>& games,
                                         std::string_view currency);

}  // namespace cartavo::domain
