#pragma once

#include <filesystem>
#include <optional>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/GameCatalogRepositoryImpl.h"
#include "support/catalog/FixtureCatalog.h"

namespace cartavo::testing {

/// A small catalog of real releases on a few platforms, built once per test, and the catalog
/// repository over it (US market). Holds titles that differ only by a number (Final Fantasy II
/// and III), three-word titles sharing two words (Super Mario World and Kart), a four-word title,
/// one-word titles short and long, a Game Boy title also on the Game Boy Color, a title of
/// digits only, and the wrong games that label noise, numbers and one common word used to name
/// (Super C, Daisenryaku for Game Boy Advance, 1 on 1, Wii Sports, Legend, Tom and the Ghost),
/// a title on the NES and the Game Boy, two four-word titles sharing two words on the N64, and a
/// short title whose words end a longer one (Ninja Master, Shinobi III), a title and its sequel
/// (Ghost Recon), two titles sharing three words (Starry Sky), a one-word Game Gear title and a
/// title that starts with a publisher's name (Global Star), two titles apart by their numeral
/// (Phantasy Star II and IV), one title inside another's on another platform (Bubble Bobble), and
/// a title a book's cover nearly shows (Road Toad), and one series numbered apart on the Game Boy
/// and the Super Nintendo (Mega Man III and 7) whose first title is on the NES, and titles whose
/// sequels add a number (Bubble Bobble Part 2, Cars 2), and a title whose words a blurb and a
/// publisher hold (Fun House), and a title of a short word and a long one (Man Overboard!).
class EvidenceCatalog {
public:
    EvidenceCatalog() {
        fixture_
            .platform("snes", game("Final Fantasy III (USA)") + game("Final Fantasy II (USA)")
                                  + game("Super Mario World (USA)") + game("Super Mario Kart (USA)")
                                  + game("Street Fighter II (USA)") + game("Mortal Kombat (USA)")
                                  + game("Mortal Kombat 3 (USA)") + game("Legend (USA)")
                                  + game("Mega Man 7 (USA)"))
            .platform("nes", game("Donkey Kong (World)") + game("Super Mario Bros. 2 (USA)")
                                 + game("Mega Man (USA)") + game("Mega Man 2 (USA)")
                                 + game("Qix (USA)") + game("1942 (Japan, USA)")
                                 + game("Super C (USA)") + game("Jimmy Connors Tennis (USA)")
                                 + game("Bubble Bobble (USA)") + game("Bubble Bobble Part 2 (USA)")
                                 + game("Fun House (USA)") + game("Perfect Bowling (Japan)"))
            .platform("gba", game("Daisenryaku for Game Boy Advance (Japan)")
                                 + game("Ready 2 Rumble Boxing - Round 2 (USA)")
                                 + game("Family Feud (USA)")
                                 + game("Global Star - Sudoku Fever (USA)")
                                 + game("Donkey Kong Country 2 (Europe)"))
            .platform("ps1", game("Gran Turismo (USA)") + game("1 on 1 (USA)")
                                 + game("Ready 2 Rumble Boxing (USA)")
                                 + game("3D Lemmings (Europe)"))
            .platform("saturn", game("3D Lemmings (Europe)"))
            .platform("ps2", game("Gran Turismo 4 (USA)") + game("Tom Clancy's Ghost Recon (USA)")
                                 + game("Tom Clancy's Ghost Recon 2 (USA)"))
            .platform("psp", game("Disney-Pixar Cars (Europe)")
                                 + game("Disney-Pixar Cars 2 (Europe)")
                                 + game("Starry Sky - After Summer Portable (Japan)")
                                 + game("Starry Sky - In Summer Portable (Japan)"))
            .platform("gamegear", game("Aladdin (USA, Europe, Brazil) (En)")
                                      + game("Road Toad (Japan)") + game("Man Overboard! (Europe)"))
            .platform("wii", game("Wii Sports (USA)"))
            .platform("amiga", game("Tom and the Ghost (Europe)"))
            .platform("gameboy", game("Tetris (World)") + game("Kirby's Dream Land (USA, Europe)")
                                     + game("Donkey Kong (World)") + game("Lion King, The (Europe)")
                                     + game("Jimmy Connors Tennis (Europe)")
                                     + game("Mega Man III (Europe)"))
            .platform("gbc", game("Tetris DX (World)") + game("Wario Land 3 (World)")
                                 + game("Quest for Camelot (USA)") + game("Ninja Master (USA)")
                                 + game("Taito Memorial - Bubble Bobble (Japan)"))
            .platform("n3ds", game("Monster Hunter Stories (USA)"))
            .platform("n64", game("Star Wars - Shadows of the Empire (USA)")
                                 + game("Star Wars - Rogue Squadron (USA)")
                                 + game("Ready 2 Rumble Boxing (USA)"))
            .platform("genesis", game("Sonic the Hedgehog 2 (World)")
                                     + game("Sonic the Hedgehog (USA, Europe)")
                                     + game("Return to Genesis (Europe)")
                                     + game("Shinobi III - Return of the Ninja Master (USA)")
                                     + game("Phantasy Star II (USA, Europe)")
                                     + game("Phantasy Star IV (USA)"));
        file_ = fixture_.build();
    }

    [[nodiscard]] data::GameCatalogRepositoryImpl& repository() noexcept { return repository_; }

private:
    FixtureCatalog fixture_;
    std::filesystem::path file_;
    data::CatalogDataSource source_{[this] {
        return std::optional<std::filesystem::path>(file_);
    }};
    data::GameCatalogRepositoryImpl repository_{source_, [] {
                                                    return domain::Market::US;
                                                }};
};

}  // namespace cartavo::testing
