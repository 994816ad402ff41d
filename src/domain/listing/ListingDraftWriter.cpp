#include "domain/listing/ListingDraftWriter.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "domain/model/RegionNames.h"
#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::domain {
namespace {

// Common spellings of a console, lower case, to the short name listings use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 61> LISTING_CONSOLES{{
    {"snes", "SNES"},
    {"super nintendo", "SNES"},
    {"super nintendo entertainment system", "SNES"},
    {"super nes", "SNES"},
    {"nes", "NES"},
    {"nintendo entertainment system", "NES"},
    {"nintendo nes", "NES"},
    {"n64", "N64"},
    {"nintendo 64", "N64"},
    {"gamecube", "GameCube"},
    {"nintendo gamecube", "GameCube"},
    {"game cube", "GameCube"},
    {"game boy", "Game Boy"},
    {"gameboy", "Game Boy"},
    {"nintendo game boy", "Game Boy"},
    {"game boy color", "Game Boy Color"},
    {"gameboy color", "Game Boy Color"},
    {"gbc", "Game Boy Color"},
    {"game boy advance", "GBA"},
    {"gameboy advance", "GBA"},
    {"gba", "GBA"},
    {"nintendo game boy advance", "GBA"},
    {"nintendo ds", "Nintendo DS"},
    {"ds", "Nintendo DS"},
    {"nds", "Nintendo DS"},
    {"nintendo 3ds", "3DS"},
    {"3ds", "3DS"},
    {"genesis", "Sega Genesis"},
    {"sega genesis", "Sega Genesis"},
    {"mega drive", "Sega Genesis"},
    {"sega mega drive", "Sega Genesis"},
    {"master system", "Sega Master System"},
    {"sega master system", "Sega Master System"},
    {"game gear", "Sega Game Gear"},
    {"sega game gear", "Sega Game Gear"},
    {"saturn", "Sega Saturn"},
    {"sega saturn", "Sega Saturn"},
    {"dreamcast", "Dreamcast"},
    {"sega dreamcast", "Dreamcast"},
    {"sega cd", "Sega CD"},
    {"playstation", "PS1"},
    {"ps1", "PS1"},
    {"psx", "PS1"},
    {"sony playstation", "PS1"},
    {"playstation 1", "PS1"},
    {"playstation 2", "PS2"},
    {"ps2", "PS2"},
    {"sony playstation 2", "PS2"},
    {"playstation 3", "PS3"},
    {"ps3", "PS3"},
    {"sony playstation 3", "PS3"},
    {"psp", "PSP"},
    {"playstation portable", "PSP"},
    {"sony playstation portable", "PSP"},
    {"xbox", "Xbox"},
    {"microsoft xbox", "Xbox"},
    {"xbox 360", "Xbox 360"},
    {"turbografx-16", "TurboGrafx-16"},
    {"turbografx 16", "TurboGrafx-16"},
    {"turbografx-16 / pc engine", "TurboGrafx-16"},
    {"atari 2600", "Atari 2600"},
}};

// A platform containing any of these (lower case) is sold as a disc; otherwise as a cartridge.
constexpr std::array<std::string_view, 15> DISC_CONSOLE_WORDS{
    "playstation", "ps1",      "ps2",       "ps3", "psx",  "psp", "saturn", "dreamcast",
    "sega cd",     "gamecube", "game cube", "wii", "xbox", "3do", "cd"};

constexpr std::string_view JAPAN_IMPORT = "Japan Import NTSC-J";

// The words of one listing language.
struct ListingWords {
    std::string_view discOnly;
    std::string_view cartridgeOnly;
    std::string_view cibComplete;
    std::string_view newSealed;
    std::string_view authentic;
    std::string_view usaImport;
    std::string_view forWord;
    std::string_view conditionPrefix;
    std::string_view discOnlyText;
    std::string_view cartridgeOnlyText;
    std::string_view cibText;
    std::string_view newText;
    std::string_view discCibNote;
    std::string_view discLooseNote;
    std::string_view cartridgeCibNote;
    std::string_view cartridgeLooseNote;
    std::string_view testedNote;
    std::string_view barcodeLabel;
    std::vector<std::string_view> closingLines;
};

// English, German, French, Italian, Spanish. English dashes are em dashes, the others en dashes.
const std::array<ListingWords, 5>& wordSets() {
    static const std::array<ListingWords, 5> sets{{
        ListingWords{
            .discOnly = "Disc Only",
            .cartridgeOnly = "Cartridge Only",
            .cibComplete = "CIB Complete",
            .newSealed = "New Factory Sealed",
            .authentic = "Authentic",
            .usaImport = "USA Import NTSC",
            .forWord = "for",
            .conditionPrefix = "Condition: ",
            .discOnlyText = "disc only — no case or manual.",
            .cartridgeOnlyText = "cartridge only — no box or manual.",
            .cibText = "complete in box — game, box and manual.",
            .newText = "brand new, factory sealed.",
            .discCibNote = "[Describe disc surface (scratches?) and case/manual wear.]",
            .discLooseNote = "[Describe disc surface (scratches?).]",
            .cartridgeCibNote = "[Describe label, box and manual condition.]",
            .cartridgeLooseNote = "[Describe label and shell condition.]",
            .testedNote = "[Tested and working? Note save-battery status if it has one.]",
            .barcodeLabel = "UPC",
            .closingLines = {"100% authentic. What you see in the photos is what you get.",
                             "Ships within 1 business day, packed securely."},
        },
        ListingWords{
            .discOnly = "Nur Disc",
            .cartridgeOnly = "Nur Modul",
            .cibComplete = "OVP Komplett",
            .newSealed = "Neu Versiegelt",
            .authentic = "Original",
            .usaImport = "US-Version NTSC",
            .forWord = "für",
            .conditionPrefix = "Zustand: ",
            .discOnlyText = "nur die Disc – ohne Hülle und Anleitung.",
            .cartridgeOnlyText = "nur das Modul – ohne OVP und Anleitung.",
            .cibText = "komplett in OVP – Spiel, Verpackung und Anleitung.",
            .newText = "neu und originalverschweißt.",
            .discCibNote =
                "[Zustand der Disc (Kratzer?) sowie von Hülle und Anleitung beschreiben.]",
            .discLooseNote = "[Zustand der Disc (Kratzer?) beschreiben.]",
            .cartridgeCibNote = "[Zustand von Etikett, OVP und Anleitung beschreiben.]",
            .cartridgeLooseNote = "[Zustand von Etikett und Gehäuse beschreiben.]",
            .testedNote =
                "[Getestet und funktionsfähig? Bei Spielständen den Zustand der Batterie angeben.]",
            .barcodeLabel = "EAN",
            .closingLines = {"100 % Original. Sie erhalten genau den abgebildeten Artikel.",
                             "Versand innerhalb von 1 Werktag, sicher verpackt.",
                             "Privatverkauf, daher keine Garantie, Gewährleistung oder Rücknahme."},
        },
        ListingWords{
            .discOnly = "Disque Seul",
            .cartridgeOnly = "Cartouche Seule",
            .cibComplete = "Complet en Boîte",
            .newSealed = "Neuf Sous Blister",
            .authentic = "Original",
            .usaImport = "Version US NTSC",
            .forWord = "sur",
            .conditionPrefix = "État : ",
            .discOnlyText = "disque seul – sans boîtier ni notice.",
            .cartridgeOnlyText = "cartouche seule – sans boîte ni notice.",
            .cibText = "complet en boîte – jeu, boîte et notice.",
            .newText = "neuf, sous blister d'origine.",
            .discCibNote = "[Décrire l'état du disque (rayures ?), du boîtier et de la notice.]",
            .discLooseNote = "[Décrire l'état du disque (rayures ?).]",
            .cartridgeCibNote = "[Décrire l'état de l'étiquette, de la boîte et de la notice.]",
            .cartridgeLooseNote = "[Décrire l'état de l'étiquette et de la coque.]",
            .testedNote = "[Testé et fonctionnel ? Indiquer l'état de la pile de sauvegarde s'il y "
                          "en a une.]",
            .barcodeLabel = "EAN",
            .closingLines = {"100 % original. Vous recevrez exactement l'article en photo.",
                             "Expédition sous 1 jour ouvré, emballage soigné.",
                             "Vente entre particuliers : ni garantie ni retour."},
        },
        ListingWords{
            .discOnly = "Solo Disco",
            .cartridgeOnly = "Solo Cartuccia",
            .cibComplete = "Completo in Scatola",
            .newSealed = "Nuovo Sigillato",
            .authentic = "Originale",
            .usaImport = "Versione USA NTSC",
            .forWord = "per",
            .conditionPrefix = "Condizioni: ",
            .discOnlyText = "solo disco – senza custodia né manuale.",
            .cartridgeOnlyText = "solo cartuccia – senza scatola né manuale.",
            .cibText = "completo in scatola – gioco, scatola e manuale.",
            .newText = "nuovo, sigillato di fabbrica.",
            .discCibNote =
                "[Descrivi le condizioni del disco (graffi?), della custodia e del manuale.]",
            .discLooseNote = "[Descrivi le condizioni del disco (graffi?).]",
            .cartridgeCibNote = "[Descrivi le condizioni di etichetta, scatola e manuale.]",
            .cartridgeLooseNote = "[Descrivi le condizioni di etichetta e guscio.]",
            .testedNote = "[Testato e funzionante? Indica lo stato della batteria di salvataggio, "
                          "se presente.]",
            .barcodeLabel = "EAN",
            .closingLines = {"100% originale. Riceverai esattamente l'articolo in foto.",
                             "Spedizione entro 1 giorno lavorativo, imballato con cura.",
                             "Vendita tra privati: nessuna garanzia né reso."},
        },
        ListingWords{
            .discOnly = "Solo Disco",
            .cartridgeOnly = "Solo Cartucho",
            .cibComplete = "Completo en Caja",
            .newSealed = "Nuevo Precintado",
            .authentic = "Original",
            .usaImport = "Versión USA NTSC",
            .forWord = "para",
            .conditionPrefix = "Estado: ",
            .discOnlyText = "solo el disco – sin caja ni manual.",
            .cartridgeOnlyText = "solo el cartucho – sin caja ni manual.",
            .cibText = "completo en caja – juego, caja y manual.",
            .newText = "nuevo, precintado de fábrica.",
            .discCibNote = "[Describe el estado del disco (¿arañazos?), de la caja y del manual.]",
            .discLooseNote = "[Describe el estado del disco (¿arañazos?).]",
            .cartridgeCibNote = "[Describe el estado de la etiqueta, la caja y el manual.]",
            .cartridgeLooseNote = "[Describe el estado de la etiqueta y la carcasa.]",
            .testedNote =
                "[¿Probado y funcionando? Indica el estado de la pila de guardado, si la tiene.]",
            .barcodeLabel = "EAN",
            .closingLines = {"100 % original. Recibirás exactamente el artículo de las fotos.",
                             "Envío en 1 día laborable, bien embalado.",
                             "Venta entre particulares: sin garantía ni devolución."},
        },
    }};
    return sets;
}

const ListingWords& wordsFor(std::string_view language) {
    const auto& sets = wordSets();
    if (language == "de") return sets[1];
    if (language == "fr") return sets[2];
    if (language == "it") return sets[3];
    if (language == "es") return sets[4];
    return sets[0];
}

// The listing short name of a platform ("Super Nintendo" gives "SNES"), or the trimmed platform.
std::string shortConsoleName(std::string_view platform) {
    const std::string_view trimmed = util::trim(platform);
    const std::string key = util::lowercase(trimmed);
    for (const auto& [spelling, shortName] : LISTING_CONSOLES) {
        if (spelling == key) return std::string(shortName);
    }
    return std::string(trimmed);
}

bool isDiscConsole(std::string_view platform) {
    const std::string lowered = util::lowercase(platform);
    return std::any_of(DISC_CONSOLE_WORDS.begin(), DISC_CONSOLE_WORDS.end(),
                       [&](std::string_view w) { return lowered.find(w) != std::string::npos; });
}

// The import word of a game from another video region than the market's; none at home.
std::optional<std::string_view> regionWord(const std::optional<std::string>& region,
                                           std::string_view homeRegion, const ListingWords& words) {
    const auto video = videoRegion(region);
    if (!video || *video == homeRegion) return std::nullopt;
    if (*video == PAL) return PAL;
    if (*video == NTSC_J) return JAPAN_IMPORT;
    if (*video == NTSC_U) return words.usaImport;
    return std::nullopt;
}

std::string_view conditionWord(ItemCondition condition, bool disc, const ListingWords& words) {
    switch (condition) {
        case ItemCondition::NEW: return words.newSealed;
        case ItemCondition::CIB: return words.cibComplete;
        case ItemCondition::LOOSE: break;
    }
    return disc ? words.discOnly : words.cartridgeOnly;
}

std::string_view conditionText(ItemCondition condition, bool disc, const ListingWords& words) {
    switch (condition) {
        case ItemCondition::NEW: return words.newText;
        case ItemCondition::CIB: return words.cibText;
        case ItemCondition::LOOSE: break;
    }
    return disc ? words.discOnlyText : words.cartridgeOnlyText;
}

std::string_view inspectionNote(ItemCondition condition, bool disc, const ListingWords& words) {
    const bool cib = condition == ItemCondition::CIB;
    if (disc) return cib ? words.discCibNote : words.discLooseNote;
    return cib ? words.cartridgeCibNote : words.cartridgeLooseNote;
}

// The first word cut at a character boundary to the limit, then each further word that still
// fits after a blank; a word that does not fit is skipped and a later, shorter one may fit.
std::string fitTitle(const std::vector<std::string_view>& titleWords) {
    constexpr size_t MAX = ListingDraftWriter::EBAY_TITLE_MAX;
    std::string title;
    size_t length = 0;
    for (size_t i = 0; i < titleWords.size(); ++i) {
        const std::string_view word = titleWords[i];
        if (i == 0) {
            title = util::takeUtf16(word, MAX);
            length = util::utf16Length(title);
            continue;
        }
        const size_t wordLength = util::utf16Length(word);
        // An empty game title leaves no leading blank before the first word that follows.
        const size_t separator = title.empty() ? 0 : 1;
        if (length + separator + wordLength > MAX) continue;
        if (separator != 0) title += ' ';
        title += word;
        length += separator + wordLength;
    }
    return title;
}

}  // namespace

ListingDraft ListingDraftWriter::draft(const RecognizedGame& game, ItemCondition condition,
                                       std::optional<int64_t> priceCents,
                                       std::optional<std::string_view> barcode, Market market) {
    const MarketProperties& m = properties(market);
    const ListingWords& words = wordsFor(m.listingLanguage);

    const std::string console = localConsoleName(market, shortConsoleName(game.platform));
    const bool disc = isDiscConsole(game.platform);

    std::vector<std::string_view> titleWords;
    const std::string_view title = util::trim(game.title);
    titleWords.push_back(title);
    if (!util::isBlank(console)
        && util::lowercase(game.title).find(util::lowercase(console)) == std::string::npos) {
        titleWords.push_back(console);
    }
    if (const auto region = regionWord(game.region, m.homeRegion, words)) {
        titleWords.push_back(*region);
    }
    titleWords.push_back(conditionWord(condition, disc, words));
    titleWords.push_back(words.authentic);

    std::string description = game.title;
    description += ' ';
    description += words.forWord;
    description += ' ';
    description += console;
    // A blank region would only add empty brackets.
    if (game.region && !util::isBlank(*game.region)) {
        description += " (";
        description += displayRegion(*game.region);
        description += ')';
    }
    description += ".\n\n";
    description += words.conditionPrefix;
    description += conditionText(condition, disc, words);
    description += '\n';
    if (condition != ItemCondition::NEW) {
        description += inspectionNote(condition, disc, words);
        description += '\n';
        description += words.testedNote;
        description += '\n';
    }
    if (barcode) {
        description += words.barcodeLabel;
        description += ": ";
        description += *barcode;
        description += '\n';
    }
    description += '\n';
    for (size_t i = 0; i < words.closingLines.size(); ++i) {
        if (i > 0) description += '\n';
        description += words.closingLines[i];
    }

    return ListingDraft{
        .title = fitTitle(titleWords),
        .priceCents = priceCents,
        .description = std::move(description),
        .currency = std::string(m.currency),
    };
}

}  // namespace cartavo::domain
