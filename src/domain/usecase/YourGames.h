#pragma once

#include <map>
#include <string>
#include <vector>

#include "domain/model/OwnedItem.h"

namespace cartavo::domain {

/// The consoles the user deals with most and the owned games, keyed by the game identity that
/// title search uses for its hits ("<platform key>/<catalog title key>").
struct YourGames {
    /// Console keys, most used first.
    std::vector<std::string> consoles;
    /// One owned item per game identity.
    std::map<std::string, OwnedItem> owned;

    bool operator==(const YourGames&) const = default;
};

/// "YourGames(consoles=[nes, snes], owned={nes/zelda=OwnedItem(...)})", the owned entries in key
/// order.
[[nodiscard]] std::string toString(const YourGames& g);

}  // namespace cartavo::domain
