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
const Game SMB3{"Super Mario Bros. 3", "NES"};
const Game ZELDA_NES{"The Legend of Zelda", "NES"};
const Game ZELDA_NES_OOT{"The Legend of Zelda: Ocarina of Time", "Nintendo 64"};
const Game DKC{"Donkey Kong Country", "Super Nintendo"};
const Game SMW{"Super Mario World", "Super Nintendo"};
const Game SMW_PAL{"Super Mario World", "Super Nintendo", "PAL"};
const Game MEGA_MAN{"Mega Man 2", "NES"};
const Game MEGA_MAN_1{"Mega Man", "NES"};
const Game POKEMON_BLUE_PAL{"Pokémon Blue Version", "Game Boy", "PAL"};
const Game CRASH{"Crash Bandicoot", "PlayStation"};
const Game CRASH_PAL{"Crash Bandicoot", "PlayStation", "PAL"};
const Game TEKKEN_PAL{"Tekken 3", "PlayStation", "PAL"};
const Game SONIC_PAL_MD{"Sonic the Hedgehog", "Sega Mega Drive", "PAL"};
const Game GOLDENEYE{"GoldenEye 007", "Nintendo 64", "NTSC-U"};
const Game MARIO_64_PAL{"Super Mario 64", "Nintendo 64", "PAL"};
const Game KART_PAL{"Super Mario Kart", "Super Nintendo", "PAL"};
const Game CHRONO_JP{"Chrono Trigger", "Super Nintendo", "Japan"};

const Case CASES[] = {
    // For parts, whatever the title, by barcode too.
    {"for-parts-id", MARIO, "Super Mario Bros NES", "Rejected(reason=for parts)", "7000"},
    {"for-parts-id-by-barcode", MARIO, "Super Mario Bros NES Sealed", "Rejected(reason=for parts)",
     "7000", nullptr, true},
    {"for-parts-condition-text", MARIO, "Super Mario Bros NES", "Rejected(reason=for parts)",
     nullptr, "For parts or not working"},
    {"for-parts-condition-text-german-by-barcode", MARIO, "Super Mario Bros NES",
     "Rejected(reason=for parts)", nullptr, "Als Ersatzteil / defekt", true},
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
    // The named-first rule lets a listing that opens with a platform pass; the title that follows
    // the game's own makes it a listing of two games.
    {"platform-named-first", KART, "SNES Super Mario Kart Donkey Kong Country",
     "Rejected(reason=other title: donkey)"},
    // Subtitles.
    {"known-subtitle", SF2, "Street Fighter II: The World Warrior SNES",
     "Comparable(condition=LOOSE)"},
    {"other-subtitle", SF2, "Street Fighter II: Turbo SNES",
     "Rejected(reason=other subtitle: turbo)"},
    {"platform-after-colon", SF2, "Street Fighter II: Super Nintendo",
     "Comparable(condition=LOOSE)"},
    {"variant-after-colon", MARIO, "Super Mario Bros: Limited Run NES",
     "Comparable(condition=LOOSE)"},
    // The colon's subtitle rule does not run for PlayStation, but the word after the title does.
    {"subtitles-not-judged-on-playstation", SF2_PS, "Street Fighter II: Turbo PlayStation",
     "Rejected(reason=other title: turbo)"},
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
    // Another game whose title holds all the game's words.
    {"numbered-successor-beyond-nine", MARIO, "Super Mario Bros 35 NES",
     "Rejected(reason=other title: 35)"},
    {"numeral-beyond-the-table", Game{"Final Fantasy", "PlayStation 2"}, "Final Fantasy XII PS2",
     "Rejected(reason=other title: xii)"},
    {"lettered-successor", MEGA_MAN_1, "Mega Man X NES", "Rejected(reason=other title: 10)"},
    {"subtitle-word-after-title", CRASH, "Crash Bandicoot Warped PlayStation",
     "Rejected(reason=other title: warped)"},
    {"subtitle-word-inside-title", SF2_PS, "Street Fighter Alpha 2 PlayStation",
     "Rejected(reason=other title: alpha)"},
    {"word-before-title", SF2, "Super Street Fighter II SNES",
     "Rejected(reason=other title: super)"},
    {"other-colour-version", POKEMON_BLUE_PAL, "Pokemon Blu e Rosso Game Boy",
     "Rejected(reason=other title: version red)"},
    {"own-number-and-trade-words", SMB3, "Super Mario Bros 3 NES cart tested 1988",
     "Comparable(condition=LOOSE)"},
    {"numbered-main-title-alone", Game{"Crash Bandicoot 2: Cortex Strikes Back", "PlayStation"},
     "Crash Bandicoot 2 PS1 Platinum", "Comparable(condition=CIB)"},
    {"unnumbered-main-title-is-not-enough", ZELDA_NES_OOT, "Legend of Zelda N64",
     "Rejected(reason=other game)"},
    // A seller's praise before the title names no other game.
    {"praise-before-title", SMB3, "WOW L@@K Super Mario Bros 3 NES", "Comparable(condition=LOOSE)"},
    {"compound-of-game-words", MEGA_MAN, "Megaman 2 Nintendo NES cartridge",
     "Comparable(condition=LOOSE)"},
    {"german-short-colour", Game{"Pokémon Red Version", "Game Boy", "PAL"},
     "Pokémon Rot Game Boy Modul", "Comparable(condition=LOOSE)"},
    // Several items without a lot word.
    {"titles-joined-by-plus", SMB3, "Super Mario Bros. 3 NES + Zelda + Metroid",
     "Rejected(reason=several items: joined titles)"},
    {"compilation-before-title", SMW, "Super Mario All-Stars + Super Mario World SNES",
     "Rejected(reason=other title: all)"},
    {"combo-cart-with-slash", MARIO, "Super Mario Bros / Duck Hunt NES",
     "Rejected(reason=other title: duck)"},
    {"second-game-after-plus", KART_PAL, "Super Mario Kart SNES + Super Mario World",
     "Rejected(reason=several items: joined titles)"},
    {"counted-games", Game{"Pokémon Red Version", "Game Boy"},
     "Pokemon Red Version Game Boy 3 games", "Rejected(reason=several items: 3 games)"},
    {"ampersand-joining-parts-is-one-item", ZELDA_NES,
     "The Legend of Zelda NES CIB w/ Map & Manual", "Comparable(condition=CIB)"},
    {"controllers", SMW, "Super Mario World SNES w/ 2 controllers",
     "Rejected(reason=junk: controllers)"},
    {"german-console", SMW_PAL, "Super Mario World SNES mit Konsole",
     "Rejected(reason=junk: konsole)"},
    // A part of the package sold alone.
    {"manual-alone", KART_PAL, "super mario kart snes manual",
     "Rejected(reason=part alone: manual)"},
    {"german-manual-alone", SMW_PAL, "Super Mario World Super Nintendo Anleitung",
     "Rejected(reason=part alone: anleitung)"},
    {"artwork-alone", CRASH, "Crash Bandicoot PS1 front cover artwork insert",
     "Rejected(reason=part alone: cover)"},
    {"black-label-is-no-part", CRASH, "Crash Bandicoot PS1 Black Label",
     "Comparable(condition=CIB)"},
    {"shell-alone", TETRIS, "Tetris Game Boy shell", "Rejected(reason=junk: shell)"},
    // Negation and defects.
    {"read-description", DKC, "Donkey Kong Country SNES cracked label read description",
     "Rejected(reason=junk: read description)"},
    {"water-damage", POKEMON_BLUE_PAL, "Pokemon Blue Game Boy water damage",
     "Rejected(reason=junk: water damage)"},
    {"french-not-working", SMB3, "super mario bros 3 nes ne marche pas",
     "Rejected(reason=junk: ne marche pas)"},
    {"italian-untested", CRASH_PAL, "Crash Bandicoot PS1 non testato",
     "Rejected(reason=junk: non testato)"},
    // Between two conditions: the box or case without the manual.
    {"box-and-cart-no-manual", MARIO, "Super Mario Bros NES box and cart only no manual",
     "Rejected(reason=between conditions: no manual)"},
    {"german-box-without-manual", SMW_PAL, "Super Mario World SNES OVP ohne Anleitung",
     "Rejected(reason=between conditions: ohne anleitung)"},
    {"disc-game-without-manual", TEKKEN_PAL, "Tekken 3 PS1 sans notice",
     "Rejected(reason=between conditions: sans notice)"},
    {"cart-without-manual-is-loose", SONIC_PAL_MD,
     "Sonic the Hedgehog Mega Drive Modul ohne Anleitung", "Comparable(condition=LOOSE)"},
    {"disc-only-without-manual-is-loose", TEKKEN_PAL, "Tekken 3 PS1 disc only no manual",
     "Comparable(condition=LOOSE)"},
    {"like-brand-new-is-used", MARIO_64_PAL, "Super Mario 64 N64 cart like brand new",
     "Comparable(condition=LOOSE)"},
    {"german-almost-new-is-used", MARIO_64_PAL, "Super Mario 64 N64 fast neu",
     "Comparable(condition=LOOSE)"},
    {"opened-is-not-sealed", Game{"Metroid Prime", "GameCube"},
     "Metroid Prime GameCube opened not sealed complete", "Comparable(condition=CIB)", "1000"},
    {"never-opened-stays-sealed", TEKKEN_PAL, "Tekken 3 PS1 jamais ouvert",
     "Comparable(condition=NEW)"},
    // Regions.
    {"region-eu", GOLDENEYE, "GoldenEye 007 N64 EU version", "Rejected(reason=region: eu)"},
    {"region-spanish-japan", Game{"Pokémon Red Version", "Game Boy", "PAL"},
     "Pokemon Roja Game Boy Japón", "Rejected(reason=region: japon)"},
    {"region-us-for-japanese-game", CHRONO_JP, "Chrono Trigger Super Famicom USA",
     "Rejected(reason=region: usa)"},
    {"pal-inside-a-word", Game{"Paladin's Quest", "Super Nintendo", "NTSC-U"},
     "Paladin's Quest SNES cart", "Comparable(condition=LOOSE)"},
    // Very short titles.
    {"short-without-platform", Game{"Pokémon Red Version", "Game Boy"}, "Pokemon Red",
     "Rejected(reason=title too short)"},
    {"short-with-platform", TETRIS, "Tetris GB", "Comparable(condition=LOOSE)"},
    {"short-full-title", TETRIS, "Tetris", "Comparable(condition=LOOSE)"},
    // Reproduction wording.
    {"translation-patch", MEGA_MAN, "Mega Man 2 NES English translation patched",
     "Rejected(reason=rom hack: patched)"},
    {"german-fake", SMW_PAL, "Super Mario World SNES fake Modul", "Rejected(reason=junk: fake)"},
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
