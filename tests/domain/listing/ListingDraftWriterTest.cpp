#include "domain/listing/ListingDraftWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/text/Utf8.h"

namespace cartavo::domain {
namespace {

RecognizedGame game(std::string title, std::string platform, std::optional<std::string> region) {
    return RecognizedGame{.title = std::move(title),
                          .platform = std::move(platform),
                          .region = std::move(region),
                          .confidence = 0.9f};
}

TEST(ListingDraftWriterTest, UsCartridgeLoose) {
    const ListingDraft d =
        ListingDraftWriter::draft(game("Super Mario World", "Super Nintendo", "USA"),
                                  ItemCondition::LOOSE, 2299, std::nullopt, Market::US);
    EXPECT_EQ(d.title, "Super Mario World SNES Cartridge Only Authentic");
    EXPECT_EQ(util::utf16Length(d.title), 47u);
    EXPECT_EQ(d.description,
              "Super Mario World for SNES (USA).\n"
              "\n"
              "Condition: cartridge only \u2014 no box or manual.\n"
              "[Describe label and shell condition.]\n"
              "[Tested and working? Note save-battery status if it has one.]\n"
              "\n"
              "100% authentic. What you see in the photos is what you get.\n"
              "Ships within 1 business day, packed securely.");
    EXPECT_EQ(d.priceCents, 2299);
    EXPECT_EQ(d.currency, "USD");
}

TEST(ListingDraftWriterTest, GermanImportComplete) {
    const ListingDraft d = ListingDraftWriter::draft(
        game("Sonic the Hedgehog 2", "Sega Genesis", "USA"), ItemCondition::CIB, std::nullopt,
        "4974365610106", Market::GERMANY);
    EXPECT_EQ(d.title,
              "Sonic the Hedgehog 2 Sega Mega Drive US-Version NTSC OVP Komplett Original");
    EXPECT_EQ(d.description,
              "Sonic the Hedgehog 2 f\u00fcr Sega Mega Drive (USA).\n"
              "\n"
              "Zustand: komplett in OVP \u2013 Spiel, Verpackung und Anleitung.\n"
              "[Zustand von Etikett, OVP und Anleitung beschreiben.]\n"
              "[Getestet und funktionsf\u00e4hig? Bei Spielst\u00e4nden den Zustand der Batterie "
              "angeben.]\n"
              "EAN: 4974365610106\n"
              "\n"
              "100 % Original. Sie erhalten genau den abgebildeten Artikel.\n"
              "Versand innerhalb von 1 Werktag, sicher verpackt.\n"
              "Privatverkauf, daher keine Garantie, Gew\u00e4hrleistung oder R\u00fccknahme.");
    EXPECT_EQ(d.priceCents, std::nullopt);
    EXPECT_EQ(d.currency, "EUR");
}

TEST(ListingDraftWriterTest, JapaneseDiscInTheUs) {
    const ListingDraft d =
        ListingDraftWriter::draft(game("Final Fantasy VII", "PlayStation", "NTSC-J"),
                                  ItemCondition::LOOSE, 4999, std::nullopt, Market::US);
    EXPECT_EQ(d.title, "Final Fantasy VII PS1 Japan Import NTSC-J Disc Only Authentic");
    EXPECT_EQ(d.description,
              "Final Fantasy VII for PS1 (NTSC-J).\n"
              "\n"
              "Condition: disc only \u2014 no case or manual.\n"
              "[Describe disc surface (scratches?).]\n"
              "[Tested and working? Note save-battery status if it has one.]\n"
              "\n"
              "100% authentic. What you see in the photos is what you get.\n"
              "Ships within 1 business day, packed securely.");
}

TEST(ListingDraftWriterTest, NewGamesHaveNoInspectionNotes) {
    const ListingDraft d = ListingDraftWriter::draft(
        game("Zelda", "nes", "europe"), ItemCondition::NEW, std::nullopt, "", Market::FRANCE);
    EXPECT_EQ(d.title, "Zelda NES Neuf Sous Blister Original");  // PAL at home: no region word
    EXPECT_EQ(d.description,
              "Zelda sur NES (Europe).\n"
              "\n"
              "\u00c9tat : neuf, sous blister d'origine.\n"
              "EAN: \n"  // an empty barcode still gets its line
              "\n"
              "100 % original. Vous recevrez exactement l'article en photo.\n"
              "Exp\u00e9dition sous 1 jour ouvr\u00e9, emballage soign\u00e9.\n"
              "Vente entre particuliers : ni garantie ni retour.");
}

TEST(ListingDraftWriterTest, TitleFitting) {
    const std::string sixty(60, 'T');
    // 60 + SNES + PAL = 69; "New Factory Sealed" would reach 88 and is skipped; "Authentic" fits.
    EXPECT_EQ(ListingDraftWriter::draft(game(sixty, "SNES", "PAL"), ItemCondition::NEW,
                                        std::nullopt, std::nullopt, Market::US)
                  .title,
              sixty + " SNES PAL Authentic");

    const std::string ninety(90, 'x');
    EXPECT_EQ(ListingDraftWriter::draft(game(ninety, "SNES", std::nullopt), ItemCondition::NEW,
                                        std::nullopt, std::nullopt, Market::US)
                  .title,
              std::string(80, 'x'));

    // A blank game title leaves no leading blank.
    EXPECT_EQ(ListingDraftWriter::draft(game("  ", "SNES", std::nullopt), ItemCondition::LOOSE,
                                        std::nullopt, std::nullopt, Market::US)
                  .title,
              "SNES Cartridge Only Authentic");

    // A title that names the console already gets no console word; the description still does.
    const ListingDraft named =
        ListingDraftWriter::draft(game("NES Remix", "Nintendo Entertainment System", std::nullopt),
                                  ItemCondition::CIB, std::nullopt, std::nullopt, Market::US);
    EXPECT_EQ(named.title, "NES Remix CIB Complete Authentic");
    EXPECT_TRUE(named.description.starts_with("NES Remix for NES.\n\n"));
}

TEST(ListingDraftWriterTest, LongTitlesAreCutBetweenCharacters) {
    // An emoji (two UTF-16 units) across the 80th unit goes whole; one ending on it stays whole.
    const std::string straddling = std::string(79, 'a') + "\xF0\x9F\x8E\xAE" + "tail";
    EXPECT_EQ(ListingDraftWriter::draft(game(straddling, "", std::nullopt), ItemCondition::NEW,
                                        std::nullopt, std::nullopt, Market::US)
                  .title,
              std::string(79, 'a'));
    const std::string ending = std::string(78, 'a') + "\xF0\x9F\x8E\xAE" + "tail";
    EXPECT_EQ(ListingDraftWriter::draft(game(ending, "", std::nullopt), ItemCondition::NEW,
                                        std::nullopt, std::nullopt, Market::US)
                  .title,
              std::string(78, 'a') + "\xF0\x9F\x8E\xAE");
    // Accented letters count one unit each, not their two UTF-8 bytes.
    const std::string accents = std::string(60, 'a') + "\u00e9\u00e9\u00e9\u00e9\u00e9";
    EXPECT_EQ(ListingDraftWriter::draft(game(accents, "N64", std::nullopt), ItemCondition::NEW,
                                        std::nullopt, std::nullopt, Market::US)
                  .title,
              accents + " N64 Authentic");
}

TEST(ListingDraftWriterTest, RegionInTheDescription) {
    struct Case {
        const char* name;
        std::optional<std::string> region;
        const char* firstLine;
    };
    const Case cases[] = {
        {"none", std::nullopt, "Tetris for Game Boy.\n"},
        {"blank adds nothing", "  ", "Tetris for Game Boy.\n"},
        {"empty adds nothing", "", "Tetris for Game Boy.\n"},
        {"region key in display form", "japan, usa", "Tetris for Game Boy (Japan, USA).\n"},
        {"home region still shown", "usa", "Tetris for Game Boy (USA).\n"},
    };
    for (const auto& c : cases) {
        const ListingDraft d =
            ListingDraftWriter::draft(game("Tetris", "gameboy", c.region), ItemCondition::LOOSE,
                                      std::nullopt, std::nullopt, Market::CANADA);
        EXPECT_TRUE(d.description.starts_with(c.firstLine)) << c.name << ": " << d.description;
        EXPECT_EQ(d.title, "Tetris Game Boy Cartridge Only Authentic") << c.name;
    }
}

TEST(ListingDraftWriterTest, DiscOrCartridge) {
    struct Case {
        const char* platform;
        bool disc;
    };
    const Case cases[] = {
        {"Wii", true},         {"Xbox 360", true},     {"PC Engine CD", true}, {"3DO", true},
        {"Sega Saturn", true}, {"Nintendo DS", false}, {"Game Boy", false},    {"N64", false},
    };
    for (const auto& c : cases) {
        const ListingDraft d =
            ListingDraftWriter::draft(game("Game", c.platform, std::nullopt), ItemCondition::LOOSE,
                                      std::nullopt, std::nullopt, Market::SPAIN);
        const bool disc = d.title.find("Solo Disco") != std::string::npos;
        EXPECT_EQ(disc, c.disc) << c.platform;
        EXPECT_NE(d.description.find(c.disc ? "solo el disco" : "solo el cartucho"),
                  std::string::npos)
            << c.platform;
    }
}

}  // namespace
}  // namespace cartavo::domain
