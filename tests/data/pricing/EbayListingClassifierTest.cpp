// The listing rules on their own examples and on the listing language of every market: one table,
// each case with its verdict and reason.

#include "data/pricing/ebay/EbayListingClassifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cartavo::data {
namespace {

struct Game {
    const char* title;
    const char* platform;
    const char* region = nullptr;
};

struct Case {
    const char* name;
    Game game;
    const char* listing;
    const char* verdict;
    const char* conditionId = nullptr;
    const char* condition = nullptr;
    bool byBarcode = false;
};

const Game MARIO{"Super Mario Bros.", "NES"};
const Game FF3{"Final Fantasy III", "Super Nintendo"};
const Game TETRIS{"Tetris", "Game Boy"};
const Game POKEMON_RED{"Pokémon Red Version", "Game Boy"};
const Game SONIC{"Sonic the Hedgehog", "Sega Genesis"};
const Game SONIC_US{"Sonic the Hedgehog", "Sega Genesis", "USA"};
const Game SONIC_PAL{"Sonic the Hedgehog", "Sega Genesis", "PAL"};
const Game SONIC_GENESIS{"Sonic Genesis", "Game Boy Advance"};
const Game ALL_STARS{"Super Mario All-Stars", "Super Nintendo"};
const Game ALL_STARS_SWITCH{"Super Mario All-Stars", "Nintendo Switch"};
const Game KART{"Super Mario Kart", "Super Nintendo"};
const Game SF2{"Street Fighter II", "Super Nintendo"};
const Game SF2_PS{"Street Fighter II", "PlayStation"};
const Game ZELDA{"Zelda Ocarina of Time", "Nintendo 64"};
const Game SWITCH_GAME{"Super Mario Odyssey", "Nintendo Switch"};
const Game GT3{"Gran Turismo 3", "PlayStation 2"};
const Game DS_GAME{"Nintendogs", "Nintendo DS"};
const Game MARIO_PAL{"Super Mario Bros.", "NES", "PAL"};
const Game MARIO_JP{"Super Mario Bros.", "NES", "Japan"};
const Game SPIDERMAN{"Spider-Man 2", "PlayStation 2"};
const Game BOND{"James Bond 007 GoldenEye", "Nintendo 64"};
const Game TONY_HAWK{"Tony Hawk's Pro Skater", "Nintendo 64"};
const Game NO_TITLE{"The", "NES"};

const Case CASES[] = {
    // For parts, whatever the title, by barcode too.
    {"for-parts-id", MARIO, "Super Mario Bros NES", "Rejected(reason=for parts)", "7000"},
    {"for-parts-id-by-barcode", MARIO, "Super Mario Bros NES Sealed", "Rejected(reason=for parts)",
     "7000", nullptr, true},
    // Junk and rom hacks, in each language, by barcode too.
    {"junk-english", MARIO, "Super Mario Bros NES for parts", "Rejected(reason=junk: for parts)"},
    {"junk-lot-first-in-list-order", MARIO, "Lot of 3 NES games Super Mario Bros box only",
     "Rejected(reason=junk: lot)"},
    {"junk-german", MARIO, "Super Mario Bros NES nur Hülle", "Rejected(reason=junk: nur hulle)"},
    {"junk-german-games", MARIO, "NES Spiele Konvolut Super Mario Bros",
     "Rejected(reason=junk: spiele)"},
    {"junk-french", ZELDA, "Zelda Ocarina of Time N64 boîte seule",
     "Rejected(reason=junk: boite seule)"},
    {"junk-italian", ZELDA, "Zelda Ocarina of Time N64 solo scatola",
     "Rejected(reason=junk: solo scatola)"},
    {"junk-spanish", ZELDA, "Zelda Ocarina of Time N64 caja vacía",
     "Rejected(reason=junk: caja vacia)"},
    {"junk-by-barcode", MARIO, "Super Mario Bros Repro", "Rejected(reason=junk: repro)", nullptr,
     nullptr, true},
    {"junk-in-own-title-is-no-junk", Game{"Bomberman Bundle", "Super Nintendo"},
     "Bomberman Bundle SNES", "Comparable(condition=LOOSE)"},
    {"rom-hack", ZELDA, "Zelda Ocarina of Time N64 Randomizer",
     "Rejected(reason=rom hack: randomizer)"},
    {"rom-hack-named", Game{"Chrono Trigger", "Super Nintendo"},
     "Chrono Trigger Crimson Echoes SNES", "Rejected(reason=rom hack: crimson echoes)"},
    {"rom-hack-kaizo", MARIO, "Kaizo Super Mario Bros NES", "Rejected(reason=rom hack: kaizo)"},
    // Regions.
    {"region-mega-drive-for-us-game", SONIC_US, "Sonic the Hedgehog Mega Drive",
     "Rejected(reason=region: mega drive)"},
    {"region-mega-drive-for-pal-game", SONIC_PAL, "Sonic the Hedgehog Mega Drive",
     "Comparable(condition=LOOSE)"},
    {"region-pal-for-game-without-region", MARIO, "Super Mario Bros NES PAL",
     "Rejected(reason=region: pal)"},
    {"region-us-for-pal-game", MARIO_PAL, "Super Mario Bros NES USA",
     "Rejected(reason=region: usa)"},
    {"region-japan-for-pal-game", MARIO_PAL, "Super Mario Bros Famicom",
     "Rejected(reason=region: famicom)"},
    {"region-pal-for-japanese-game", MARIO_JP, "Super Mario Bros NES Europa",
     "Rejected(reason=region: europa)"},
    {"region-us-for-japanese-game-passes", MARIO_JP, "Super Mario Bros NES NTSC",
     "Comparable(condition=LOOSE)"},
    {"region-german", MARIO, "Super Mario Bros NES deutsche Version",
     "Rejected(reason=region: deutsche)"},
    {"region-french", MARIO, "Super Mario Bros NES version française",
     "Rejected(reason=region: version francaise)"},
    {"region-italian", MARIO, "Super Mario Bros NES versione italiana",
     "Rejected(reason=region: versione italiana)"},
    {"region-spanish", MARIO, "Super Mario Bros NES versión española",
     "Rejected(reason=region: version espanola)"},
    {"region-not-judged-by-barcode", SONIC_US, "Sonic Mega Drive PAL",
     "Comparable(condition=LOOSE)", nullptr, nullptr, true},
    // Other platforms.
    {"other-platform", SONIC, "Sonic the Hedgehog Game Gear",
     "Rejected(reason=other platform: gg)"},
    {"own-platform-named", SONIC, "Sonic the Hedgehog Sega Genesis", "Comparable(condition=LOOSE)"},
    {"platform-in-own-title", SONIC_GENESIS, "Sonic Genesis Game Boy Advance",
     "Comparable(condition=LOOSE)"},
    {"other-platform-not-judged-by-barcode", SONIC, "Sonic Game Gear",
     "Comparable(condition=LOOSE)", nullptr, nullptr, true},
    // Remakes.
    {"remake", ALL_STARS, "Super Mario All-Stars 25th Anniversary Super Nintendo",
     "Rejected(reason=remake: anniversary)"},
    {"remake-on-modern-platform", ALL_STARS_SWITCH,
     "Super Mario All-Stars 25th Anniversary Nintendo Switch", "Comparable(condition=LOOSE)"},
    // The title.
    {"sequel", MARIO, "Super Mario Bros. 3 NES", "Rejected(reason=other game)"},
    {"cartridge", MARIO, "Super Mario Bros NES Cartridge", "Comparable(condition=LOOSE)"},
    {"brothers-is-bros", MARIO, "Super Mario Brothers Nintendo NES", "Comparable(condition=LOOSE)"},
    {"roman-numeral-as-number", FF3, "Final Fantasy 3 SNES", "Comparable(condition=LOOSE)"},
    {"missing-number", FF3, "Final Fantasy II SNES", "Rejected(reason=other game)"},
    {"single-word-among-fillers", TETRIS, "Tetris Nintendo Game Boy",
     "Comparable(condition=LOOSE)"},
    {"single-word-beside-another-word", TETRIS, "Tetris Attack Game Boy",
     "Rejected(reason=other game)"},
    {"german-colour-and-edition", POKEMON_RED, "Pokemon Rote Edition Game Boy",
     "Comparable(condition=LOOSE)"},
    {"french-colour-and-edition", POKEMON_RED, "Pokémon Version Rouge Game Boy",
     "Comparable(condition=LOOSE)"},
    {"italian-colour", POKEMON_RED, "Pokemon Versione Rossa Game Boy",
     "Comparable(condition=LOOSE)"},
    {"spanish-colour", POKEMON_RED, "Pokemon Edición Roja Game Boy", "Comparable(condition=LOOSE)"},
    {"other-colour", POKEMON_RED, "Pokemon Blue Version Game Boy", "Rejected(reason=other game)"},
    {"split-word-joined", SPIDERMAN, "Spider Man 2 PS2", "Comparable(condition=CIB)"},
    {"franchise-prefix-left-out", BOND, "GoldenEye 007 N64", "Comparable(condition=LOOSE)"},
    {"person-brand-prefix-left-out", TONY_HAWK, "Pro Skater N64 tested",
     "Comparable(condition=LOOSE)"},
    {"game-of-stop-words-only", NO_TITLE, "The NES", "Rejected(reason=other game)"},
    {"empty-listing-title", MARIO, "!!!", "Rejected(reason=other game)"},
    {"empty-listing-title-by-barcode", GT3, "", "Comparable(condition=CIB)", nullptr, nullptr,
     true},
    // Another game named first.
    {"other-game-named-first", KART, "Donkey Kong Country SNES with Super Mario Kart",
     "Rejected(reason=other game named first)"},
    {"platform-named-first", KART, "SNES Super Mario Kart Donkey Kong Country",
     "Comparable(condition=LOOSE)"},
    // Subtitles.
    {"known-subtitle", SF2, "Street Fighter II: The World Warrior SNES",
     "Comparable(condition=LOOSE)"},
    {"other-subtitle", SF2, "Street Fighter II: Turbo SNES",
     "Rejected(reason=other subtitle: turbo)"},
    {"platform-after-colon", SF2, "Street Fighter II: Super Nintendo",
     "Comparable(condition=LOOSE)"},
    {"variant-after-colon", MARIO, "Super Mario Bros: Limited Run NES",
     "Comparable(condition=LOOSE)"},
    {"subtitles-not-judged-on-playstation", SF2_PS, "Street Fighter II: Turbo PlayStation",
     "Comparable(condition=CIB)"},
    // Conditions.
    {"new-id-not-sealed-old-platform", MARIO, "Super Mario Bros NES",
     "Rejected(reason=new but not sealed (likely repro))", "1000"},
    {"new-id-modern-platform", SWITCH_GAME, "Super Mario Odyssey Nintendo Switch",
     "Comparable(condition=NEW)", "1000"},
    {"factory-sealed", MARIO, "Super Mario Bros NES Factory Sealed", "Comparable(condition=NEW)",
     "1000"},
    {"new-condition-text", MARIO, "Super Mario Bros NES",
     "Rejected(reason=new but not sealed (likely repro))", nullptr, "Brand New"},
    {"new-condition-text-german", SWITCH_GAME, "Super Mario Odyssey Nintendo Switch",
     "Comparable(condition=NEW)", nullptr, "Neu"},
    {"like-new-is-not-new", ZELDA, "Zelda Ocarina of Time N64 Wie Neu",
     "Comparable(condition=LOOSE)"},
    {"like-new-french", ZELDA, "Zelda Ocarina of Time N64 comme neuf",
     "Comparable(condition=LOOSE)"},
    {"like-new-italian", ZELDA, "Zelda Ocarina of Time N64 come nuovo",
     "Comparable(condition=LOOSE)"},
    {"like-new-spanish", ZELDA, "Zelda Ocarina of Time N64 como nuevo",
     "Comparable(condition=LOOSE)"},
    {"new-word-german", ZELDA, "Zelda Ocarina of Time N64 neu",
     "Rejected(reason=new but not sealed (likely repro))"},
    {"sealed-german", ZELDA, "Zelda Ocarina of Time N64 OVP versiegelt",
     "Comparable(condition=NEW)"},
    {"sealed-french", ZELDA, "Zelda Ocarina of Time N64 neuf scellé", "Comparable(condition=NEW)"},
    {"sealed-italian", ZELDA, "Zelda Ocarina of Time N64 sigillato", "Comparable(condition=NEW)"},
    {"sealed-spanish", ZELDA, "Zelda Ocarina of Time N64 precintado", "Comparable(condition=NEW)"},
    {"loose-before-cib", MARIO, "Super Mario Bros NES loose not CIB",
     "Comparable(condition=LOOSE)"},
    {"cib", MARIO, "Super Mario Bros NES CIB", "Comparable(condition=CIB)"},
    {"cib-german", MARIO, "Super Mario Bros NES OVP mit Anleitung", "Comparable(condition=CIB)"},
    {"loose-german", MARIO, "Super Mario Bros NES nur Modul", "Comparable(condition=LOOSE)"},
    {"cib-french", MARIO, "Super Mario Bros NES complet en boîte", "Comparable(condition=CIB)"},
    {"loose-french", MARIO, "Super Mario Bros NES cartouche seule", "Comparable(condition=LOOSE)"},
    {"cib-italian", MARIO, "Super Mario Bros NES completo", "Comparable(condition=CIB)"},
    {"loose-italian", MARIO, "Super Mario Bros NES solo cartuccia", "Comparable(condition=LOOSE)"},
    {"cib-spanish", MARIO, "Super Mario Bros NES con caja", "Comparable(condition=CIB)"},
    {"loose-spanish", MARIO, "Super Mario Bros NES sin caja", "Comparable(condition=LOOSE)"},
    {"no-words-disc-platform", GT3, "Gran Turismo 3 PS2", "Comparable(condition=CIB)"},
    {"no-words-cartridge-platform", ZELDA, "Zelda Ocarina of Time N64",
     "Comparable(condition=LOOSE)"},
    {"case-cased-cartridge-genesis", SONIC, "Sonic the Hedgehog Genesis with case",
     "Comparable(condition=CIB)"},
    {"case-cased-cartridge-ds", DS_GAME, "Nintendogs DS with case", "Comparable(condition=CIB)"},
    {"case-bare-cartridge", ZELDA, "Zelda Ocarina of Time N64 with case",
     "Comparable(condition=LOOSE)"},
    {"case-italian", DS_GAME, "Nintendogs DS con custodia", "Comparable(condition=CIB)"},
    {"disc-only", GT3, "Gran Turismo 3 PS2 disc only", "Comparable(condition=LOOSE)"},
};

TEST(EbayListingClassifierTest, JudgesEveryCaseWithItsReason) {
    for (const Case& c : CASES) {
        const domain::RecognizedGame game{
            .title = c.game.title,
            .platform = c.game.platform,
            .region = c.game.region ? std::optional<std::string>(c.game.region) : std::nullopt};
        const auto optional = [](const char* text) {
            return text ? std::optional<std::string_view>(text) : std::nullopt;
        };
        const auto verdict = EbayListingClassifier::classify(
            c.listing, optional(c.condition), optional(c.conditionId), game, c.byBarcode);
        EXPECT_EQ(toString(verdict), c.verdict) << c.name << ": " << c.listing;
    }
}

TEST(EbayListingClassifierTest, NoTextMakesItFail) {
    const domain::RecognizedGame game{.title = "", .platform = ""};
    for (const char* text : {"", " ", ":", "::a:", "\xff\xfe", "Ōkami: ::", "# nes snes #"}) {
        const auto verdict = EbayListingClassifier::classify(text, "", "", game, false);
        EXPECT_TRUE(std::holds_alternative<EbayListingClassifier::Rejected>(verdict)) << text;
        (void)EbayListingClassifier::classify(text, std::nullopt, std::nullopt, game, true);
    }
}

}  // namespace
}  // namespace cartavo::data
