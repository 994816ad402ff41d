#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "domain/model/CatalogGame.h"

namespace cartavo::data {

/// Whether the IGDB metadata joined to a catalog row can belong to it: a release dated years
/// after its platform's last year, whose title does not match its No-Intro name, carries the
/// metadata of another game of the same name, and is given back without it.
///
/// Threads: pure functions over tables built once on first use; any thread. Nothing here throws
/// but std::bad_alloc.
class IgdbMatchCheck {
public:
    /// Years after a platform's last year that a release year may still lie.
    static constexpr int32_t YEAR_SLACK = 3;

    /// The display form of a No-Intro style name: without its remarks in parentheses or brackets,
    /// a moved article put back in front ("Legend of Zelda, The - A Link to the Past (USA)"
    /// gives "The Legend of Zelda: A Link to the Past"), " - " shown as ": ".
    [[nodiscard]] static std::string displayTitle(std::string_view name);

    /// The key by which titles are compared: "+" counts as "plus", "&" as "and", then the title
    /// key ("Sonic & Knuckles" and "Sonic and Knuckles" both give "sonic-and-knuckles").
    [[nodiscard]] static std::string compareKey(std::string_view title);

    /// The game unchanged, or, when its release year lies more than YEAR_SLACK years after its
    /// platform's last year and its title differs from its No-Intro name's, a copy titled from
    /// that name and without the nine IGDB-derived fields.
    [[nodiscard]] static domain::CatalogGame screen(domain::CatalogGame game);

    /// The last year of each platform that has one (platform key to year).
    [[nodiscard]] static const std::unordered_map<std::string, int32_t>& lastYears();
};

}  // namespace cartavo::data
