#include "data/pricing/ebay/EbayListingTerms.h"

#include <algorithm>
#include <array>
#include <span>

#include "util/text/Unicode.h"
#include "util/text/Utf8.h"

namespace cartavo::data {
namespace {

// Every term is stored normalised (lower case, accents folded, apostrophes and punctuation
// dropped), so that it is searched as a phrase of whole words.

// clang-format off
constexpr std::array<std::string_view, 9> STOP_WORDS{
    "the", "a", "an", "of", "and", "for", "in", "on", "to",
};

// Later editions of an old game, priced apart from it (unless the platform is modern).
constexpr std::array<std::string_view, 7> REMAKE_TERMS{
    "remake", "remastered", "remaster", "anniversary", "rebirth", "intergrade", "reunion",
};

// Lots, reproductions, a package's parts sold alone, guides, faulty, custom and graded items,
// accessories, hardware and merchandise, in the five languages.
constexpr std::array<std::string_view, 214> JUNK_TERMS{
    "lot", "lots", "bundle", "bundled", "repro", "reproduction", "replacement", "box only",
    "case only", "manual only", "booklet only", "insert only", "inserts only", "artwork only",
    "art only", "cover only", "label only", "empty box", "empty case", "no game", "poster",
    "strategy guide", "players guide", "guide book", "sticker", "for parts", "not working",
    "untested", "parts only", "custom", "fan made", "homebrew", "graded", "wata", "vga", "cgc",
    "psa", "ukg", "you pick", "pick one", "choose", "dust cover", "display case",
    "protective case", "controller", "console", "system only", "keychain", "shirt", "soundtrack",
    "amiibo", "watch", "wristwatch", "banner", "flag", "hoodie", "mug", "plush", "figure",
    "figurine", "lamp", "canvas", "magnet", "decal", "art print", "puzzle", "display box",
    "spiele", "konvolut", "spielesammlung", "auswahl", "auswahlen", "spieleauswahl", "nach wahl",
    "spiele wahl", "uvm", "nur ovp", "nur hulle", "nur huelle", "nur anleitung", "nur handbuch",
    "nur inlay", "nur box", "leerhulle", "leere ovp", "leere hulle", "leere box", "ohne spiel",
    "ohne modul", "ohne cd", "ohne disc", "ersatz", "ersatzhulle", "ersatzcover", "reproduktion",
    "nachbau", "defekt", "bastler", "fur bastler", "spieleberater", "losungsbuch", "aufkleber",
    "schlusselanhanger", "miniatur", "tasse", "au choix", "a choisir", "boite seule",
    "boite vide", "notice seule", "boitier seul", "boitier vide", "jaquette seule", "sans jeu",
    "sans cartouche", "pour pieces", "hors service", "en panne", "ne fonctionne pas", "copie",
    "guide officiel", "porte cle", "porte cles", "porte clef", "affiche", "autocollant", "lotto",
    "a scelta", "solo scatola", "scatola vuota", "solo manuale", "solo custodia",
    "custodia vuota", "solo libretto", "senza gioco", "non funzionante", "per ricambi",
    "guida strategica", "portachiavi", "adesivo", "tazza", "riproduzione", "replica", "lote",
    "a elegir", "solo caja", "caja vacia", "solo manual", "solo caratula", "sin juego",
    "no funciona", "para piezas", "averiado", "guia oficial", "llavero", "pegatina",
    "reproduccion",
    // Faults, missing parts, accessories and loose parts the lists above miss, in the five languages.
    "read description", "see description", "as is", "cracked", "broken", "water damage",
    "damaged", "battery dead", "dead battery", "wont save", "doesnt save", "does not save",
    "not saving", "controllers", "memory card", "rumble pak", "expansion pak", "shell", "housing",
    "screws", "disc 1 only", "disc 2 only", "disc 3 only", "disc 4 only", "fake", "ungetestet",
    "nicht getestet", "kaputt", "beschadigt", "batterie leer", "speichert nicht", "fehlt",
    "konsole", "ne marche pas", "non teste", "hs", "casse", "cassee", "manette", "manettes",
    "manque", "non testato", "rotto", "rotta", "non salva", "manca", "joypad", "consola",
    "sin probar", "no probado", "roto", "rota", "no guarda", "pila agotada", "mando", "mandos",
    "falta",
};

// Platform keys whose games' titles are told apart by subtitles.
constexpr std::array<std::string_view, 6> SUBTITLE_PLATFORMS{
    "nes", "snes", "n64", "genesis", "gb", "gba",
};

// Subtitle openings that belong to a game's own title.
constexpr std::array<std::string_view, 8> KNOWN_SUBTITLES{
    "the world warrior", "caveman ninja", "a basket brawl", "a basketbrawl", "kawasaki jet ski",
    "fighting at its ballziest", "salamander", "the legacy of",
};

// Words after a colon that name a variant of the same game.
constexpr std::array<std::string_view, 8> VARIANT_WORDS{
    "gold", "gray", "grey", "collectors", "limited", "first", "1st", "orig",
};

// Used copies in good shape: removed before the words for new are sought.
constexpr std::array<std::string_view, 19> LIKE_NEW_PHRASES{
    "like new", "as new", "wie neu", "neuwertig", "comme neuf", "etat neuf", "presque neuf",
    "come nuovo", "quasi nuovo", "pari al nuovo", "praticamente nuovo", "como nuevo",
    "casi nuevo", "estado nuevo",
    // Used copies described as almost new.
    "like brand new", "nearly new", "almost new", "fast neu", "quasi neuf",
};

// eBay condition texts, lower-cased, that mean new.
constexpr std::array<std::string_view, 6> NEW_CONDITION_TEXTS{
    "new", "brand new", "neu", "neuf", "nuovo", "nuevo",
};

// Sealed copies: new even on an old platform, where "new" alone suggests a reproduction.
constexpr std::array<std::string_view, 24> SEALED_TERMS{
    "sealed", "factory sealed", "unopened", "shrink wrapped", "shrinkwrapped", "y fold", "h seam",
    "versiegelt", "eingeschweisst", "verschweisst", "originalverschweisst", "ungeoffnet",
    "blister", "sous blister", "scelle", "neuf scelle", "jamais ouvert", "sigillato", "sigillata",
    "mai aperto", "precintado", "precintada", "sellado", "sin abrir",
};

// Platform keys whose new copies are still made.
constexpr std::array<std::string_view, 8> MODERN_PLATFORMS{
    "ps4", "ps5", "xone", "xseries", "switch", "wiiu", "3ds", "vita",
};

// Region words, each for its video region.
constexpr std::array<std::string_view, 20> PAL_TERMS{
    "pal", "uk", "eur", "euro", "europe", "european", "aus", "australia", "australian", "europa",
    "europaische", "deutsch", "deutsche", "francais", "version francaise", "italiano",
    "versione italiana", "espanol", "version espanola",
    // The short form sellers use for Europe.
    "eu",
};

constexpr std::array<std::string_view, 23> JAPAN_TERMS{
    "jp", "jpn", "japan", "japanese", "ntsc j", "import", "famicom", "super famicom",
    "mega drive", "pc engine", "jap", "japanisch", "japanische", "asia", "asian", "japonais",
    "japonaise", "giapponese", "japones", "japonesa",
    // Japan in French, Spanish and Italian.
    "ntsc jp", "japon", "giappone",
};

// Removed from the foreign region terms of a PAL game: the PAL name of a console.
constexpr std::array<std::string_view, 1> PAL_PLATFORM_NAMES{"mega drive"};

constexpr std::array<std::string_view, 14> US_TERMS{
    "ntsc", "ntsc u", "ntsc u c", "ntscu", "usa", "us", "us version", "us import",
    "american version", "amerikanische", "americaine", "version americaine", "versione americana",
    "version americana",
};

// The words for each condition, in the five languages; loose ones are tried first.
constexpr std::array<std::string_view, 45> LOOSE_TERMS{
    "loose", "cart only", "cartridge only", "game only", "disc only", "disk only", "no box",
    "no case", "no manual", "nur modul", "nur das modul", "nur spiel", "nur cartridge", "nur cd",
    "nur disc", "nur disk", "ohne ovp", "ohne anleitung", "ohne hulle", "lose", "losse",
    "cartouche seule", "jeu seul", "cd seul", "disque seul", "sans boite", "sans notice",
    "sans boitier", "solo cartuccia", "solo gioco", "solo cd", "solo disco", "senza scatola",
    "senza manuale", "senza custodia", "sfuso", "solo cartucho", "solo juego", "sin caja",
    "sin manual", "sin instrucciones", "suelto",
    // Plural and short forms.
    "discs only", "carts only", "cd only",
};

constexpr std::array<std::string_view, 38> CIB_TERMS{
    "cib", "complete", "complete in box", "in box", "w box", "with box", "boxed",
    "box and manual", "box manual", "manual box", "w manual", "with manual", "ovp",
    "originalverpackt", "komplett", "vollstandig", "anleitung box", "complet", "en boite",
    "avec boite", "boite et notice", "boite notice", "boite jeu", "jeu boite", "boite et jeu",
    "jeu et boite", "gioco e scatola", "juego y caja", "completo", "completa", "in scatola",
    "con scatola", "scatola e manuale", "boxato", "en caja", "con caja", "caja y manual",
    "caja e instrucciones",
};

// A case: complete for disc games and cased cartridges, loose for bare cartridges.
constexpr std::array<std::string_view, 8> CASE_TERMS{
    "w case", "with case", "in case", "mit hulle", "inkl hulle", "avec boitier", "con custodia",
    "con estuche",
};

constexpr std::array<std::string_view, 5> CASED_CARTRIDGE_PLATFORMS{
    "genesis", "sms", "ds", "3ds", "switch",
};

// Platform names (sought in the game's platform name) whose games come on discs.
constexpr std::array<std::string_view, 21> DISC_PLATFORMS{
    "playstation", "ps1", "ps2", "ps3", "ps4", "ps5", "psx", "psone", "psp", "saturn",
    "dreamcast", "sega cd", "segacd", "gamecube", "xbox", "wii", "3do", "turbografx cd", "tgcd",
    "neo geo cd", "cd i",
};

// Words of those names and terms that are no filler: they tell games apart ("super", "neo")
// or are parts of phrases only ("in" box, "y" fold, "h" seam).
constexpr std::array<std::string_view, 8> FILLER_EXCLUSIONS{
    "super", "mega", "master", "virtual", "neo", "in", "y", "h",
};

// Publishers, words of the trade, ratings, shipping and praise, region words and small
// linking words: none of them tells which game a listing is.
constexpr std::array<std::string_view, 145> FILLER_EXTRAS{
    "disney", "disneys", "pixar", "pixars", "dreamworks", "nickelodeon", "nintendo", "sony",
    "sega", "microsoft", "thq", "ea", "activision", "ubisoft", "capcom", "konami", "namco",
    "bandai", "atari", "midway", "acclaim", "hudson", "taito", "tecmo", "koei", "square", "enix",
    "jaleco", "majesco", "gb", "ms", "interactive", "pictures", "studios", "walt", "the", "game",
    "video", "videogame", "disc", "disk", "cart", "cartridge", "tested", "works", "working",
    "authentic", "genuine", "oem", "original", "rare", "htf", "vintage", "retro", "used", "new",
    "brand", "factory", "manual", "box", "only", "greatest", "hits", "black", "label", "players",
    "choice", "platinum", "official", "ntsc", "u", "c", "us", "usa", "rated", "e", "e10", "t",
    "everyone", "teen", "free", "shipping", "fast", "clean", "cleaned", "resurfaced",
    "refurbished", "excellent", "good", "great", "mint", "w", "with", "and", "for", "by", "kids",
    "family", "big", "nice", "fun", "pal", "eur", "uk", "fr", "ita", "esp", "deutsch", "francais",
    "italiano", "espanol", "spiel", "jeu", "jeux", "gioco", "giochi", "juego", "juegos",
    "videojeu", "videogioco", "videojuego", "originale", "teste", "testato", "probado",
    "funzionante", "fonctionne", "funciona", "sur", "per", "para", "pour", "et", "e", "y", "de",
    "di", "la", "le", "el", "sistema", "entretenimiento", "intrattenimento", "systeme",
    "divertissement",
};

// A number after a title's last word that makes it a sequel ("1" and "10" do not).
constexpr std::array<std::string_view, 8> SEQUEL_NUMERALS{
    "2", "3", "4", "5", "6", "7", "8", "9",
};

constexpr std::array<std::string_view, 10> NEW_TERMS{
    "sealed", "factory sealed", "brand new", "new in box", "nib", "unopened", "neu", "neuf",
    "nuovo", "nuevo",
};

// Modified games and well-known hacks by name.
constexpr std::array<std::string_view, 23> ROM_HACK_TERMS{
    "hack", "hacked", "romhack", "randomizer", "parody", "bootleg", "unlicensed copy",
    "aftermarket copy", "kaizo", "crimson echoes", "flames of eternity", "prophets guile",
    "restored edition", "masked quest", "jiggies of time",
    // Translations and patches: a cartridge made from a changed image.
    "patched", "english translation", "fan translation", "translated", "traduction",
    "ubersetzung", "traduzione", "traduccion",
};

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> ROMAN_NUMERALS{{
    {"ii", "2"}, {"iii", "3"}, {"iv", "4"}, {"v", "5"}, {"vi", "6"}, {"vii", "7"}, {"viii", "8"},
    {"ix", "9"}, {"x", "10"},
}};

// Words compared in their English form: colours, gems and "edition" in four languages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> WORD_VARIANTS{{
    {"brothers", "bros"}, {"rote", "red"}, {"blaue", "blue"}, {"gelbe", "yellow"},
    {"goldene", "gold"}, {"silberne", "silver"}, {"kristall", "crystal"},
    {"feuerrote", "firered"}, {"blattgrune", "leafgreen"}, {"rubin", "ruby"},
    {"saphir", "sapphire"}, {"smaragd", "emerald"}, {"edition", "version"}, {"rouge", "red"},
    {"bleue", "blue"}, {"bleu", "blue"}, {"jaune", "yellow"}, {"argent", "silver"},
    {"cristal", "crystal"}, {"rubis", "ruby"}, {"emeraude", "emerald"}, {"rossa", "red"},
    {"rosso", "red"}, {"blu", "blue"}, {"gialla", "yellow"}, {"giallo", "yellow"},
    {"oro", "gold"}, {"argento", "silver"}, {"cristallo", "crystal"}, {"rubino", "ruby"},
    {"zaffiro", "sapphire"}, {"smeraldo", "emerald"}, {"versione", "version"}, {"roja", "red"},
    {"rojo", "red"}, {"azul", "blue"}, {"amarilla", "yellow"}, {"amarillo", "yellow"},
    {"plata", "silver"}, {"rubi", "ruby"}, {"zafiro", "sapphire"}, {"esmeralda", "emerald"},
    {"edicion", "version"},
    // The German colours as sellers shorten them.
    {"rot", "red"}, {"blau", "blue"}, {"gelb", "yellow"}, {"silber", "silver"},
}};

// Every name a platform goes by, with its key; tried longest first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 74> PLATFORM_ALIASES{{
    {"super nintendo entertainment system", "snes"}, {"super nintendo", "snes"},
    {"super nes", "snes"}, {"snes", "snes"}, {"super famicom", "snes"}, {"sfc", "snes"},
    {"nintendo entertainment system", "nes"}, {"nes", "nes"}, {"famicom", "nes"},
    {"nintendo 64", "n64"}, {"n64", "n64"}, {"nintendo gamecube", "gc"}, {"gamecube", "gc"},
    {"game cube", "gc"}, {"ngc", "gc"}, {"game boy advance", "gba"}, {"gameboy advance", "gba"},
    {"gba", "gba"}, {"game boy color", "gb"}, {"gameboy color", "gb"}, {"gbc", "gb"},
    {"game boy", "gb"}, {"gameboy", "gb"}, {"nintendo 3ds", "3ds"}, {"3ds", "3ds"},
    {"2ds", "3ds"}, {"nintendo ds", "ds"}, {"nds", "ds"}, {"ds", "ds"}, {"wii u", "wiiu"},
    {"wii", "wii"}, {"nintendo switch", "switch"}, {"virtual boy", "vb"},
    {"sega genesis", "genesis"}, {"genesis", "genesis"}, {"mega drive", "genesis"},
    {"megadrive", "genesis"}, {"sega cd", "segacd"}, {"mega cd", "segacd"}, {"saturn", "saturn"},
    {"dreamcast", "dreamcast"}, {"master system", "sms"}, {"game gear", "gg"}, {"32x", "32x"},
    {"playstation 5", "ps5"}, {"ps5", "ps5"}, {"playstation 4", "ps4"}, {"ps4", "ps4"},
    {"playstation 3", "ps3"}, {"ps3", "ps3"}, {"playstation 2", "ps2"}, {"ps2", "ps2"},
    {"playstation 1", "ps1"}, {"ps1", "ps1"}, {"psx", "ps1"}, {"psone", "ps1"}, {"ps one", "ps1"},
    {"playstation portable", "psp"}, {"psp", "psp"}, {"playstation vita", "vita"},
    {"ps vita", "vita"}, {"playstation", "ps1"}, {"xbox series", "xseries"}, {"xbox one", "xone"},
    {"xbox 360", "x360"}, {"xbox", "xbox"}, {"turbografx", "tg16"}, {"turbografx 16", "tg16"},
    {"pc engine", "tg16"}, {"tg16", "tg16"}, {"atari 2600", "2600"}, {"atari 7800", "7800"},
    {"jaguar", "jaguar"}, {"neo geo", "neogeo"},
}};

// Words that may stand next to a game's title without naming another game: the trade's words
// for state, contents, editions and shipping in the five languages (beside the filler words).
constexpr std::array<std::string_view, 128> TRADE_WORDS{
    "condition", "very", "vgc", "near", "tested", "working", "original", "orig", "cart", "carts",
    "cartridge", "cartridges", "game", "games", "disc", "discs", "cd", "cds", "complete", "boxed",
    "box", "manual", "manuals", "instructions", "instruction", "booklet", "insert", "inserts",
    "map", "poster", "sleeve", "case", "only", "edition", "classics", "classic", "english",
    "post", "postage", "seller", "bilingual", "canadian", "canada", "aus", "australian", "version",
    "fra", "fah", "noe", "ukv", "doree", "gold", "grey", "gray", "top", "zustand", "sehr", "gut",
    "guter", "getestet", "funktioniert", "ungeschnitten", "uncut", "selten", "mit", "ohne",
    "inkl", "nur", "anleitung", "modul", "ovp", "komplett", "cartouche", "complet", "notice",
    "boite", "boitier", "tres", "bon", "etat", "cartuccia", "completo", "scatola", "manuale",
    "ottimo", "stato", "buono", "raro", "solo", "con", "senza", "boxato", "istruzioni",
    "cartucho", "caja", "instrucciones", "buen", "estado", "muy", "perfecto", "sin", "espana",
    "like", "as", "wie", "fast", "comme", "come", "como", "quasi", "casi", "preowned",
    // The sellers' praise and collection words.
    "wow", "look", "hot", "awesome", "beautiful", "pristine", "collectible", "collector", "nm", "rar", "sammler", "sammlung", "collection", "collezione", "coleccion", "edizione",
};

// The part words of a package, each naming something sold without the game unless it is joined
// to one ("with manual") or denied ("no manual").
constexpr std::array<std::string_view, 29> PART_WORDS{
    "manual", "booklet", "instructions", "box", "case", "insert", "inserts", "poster", "map",
    "artwork", "cover", "label", "anleitung", "handbuch", "hulle", "notice", "boite", "boitier",
    "jaquette", "manuale", "libretto", "istruzioni", "scatola", "custodia", "copertina", "caja",
    "caratula", "instrucciones", "inlay",
};

// Words for the game itself (cartridge, disc, game) in the five languages.
constexpr std::array<std::string_view, 24> ITEM_WORDS{
    "cart", "carts", "cartridge", "cartridges", "game", "games", "disc", "discs", "disk", "cd",
    "cds", "modul", "spiel", "cartouche", "jeu", "cartuccia", "gioco", "cartucho", "juego",
    "umd", "dvd", "module", "disque", "disco",
};

// Words that join a part to the game ("with manual") or deny it ("no manual").
constexpr std::array<std::string_view, 25> PART_JOINERS{
    "w", "with", "and", "plus", "incl", "inkl", "mit", "und", "avec", "et", "con", "e", "y",
    "no", "without", "ohne", "sans", "senza", "sin", "black", "nur", "incluso", "inclus",
    "includes", "including",
};

// eBay's condition texts for parts or not working, in the five languages, for a listing that
// carries the text without the condition id.
constexpr std::array<std::string_view, 10> FOR_PARTS_CONDITIONS{
    "for parts", "not working", "ersatzteil", "defekt", "pour pieces", "ne fonctionne pas",
    "per ricambi", "non funzionante", "para piezas", "no funciona",
};

// Words that deny the part after them ("no box").
constexpr std::array<std::string_view, 6> DENIAL_WORDS{
    "no", "without", "ohne", "sans", "senza", "sin",
};

// The manual is missing: the copy is neither loose nor complete when its box or case is there.
constexpr std::array<std::string_view, 17> NO_MANUAL_TERMS{
    "no manual", "no instructions", "no booklet", "without manual", "missing manual",
    "manual missing", "ohne anleitung", "ohne handbuch", "sans notice", "senza manuale",
    "senza libretto", "senza istruzioni", "sin manual", "sin instrucciones", "incomplete",
    "not complete", "unvollstandig",
};

// A box of the game's own (not denied): with a missing manual, a copy between conditions.
constexpr std::array<std::string_view, 11> BOX_WORDS{
    "box", "boxed", "ovp", "boite", "scatola", "caja", "boxato", "karton", "custodia", "hulle",
    "boitier",
};

// An opened copy is not sealed whatever else the title says.
constexpr std::array<std::string_view, 8> OPENED_TERMS{
    "opened", "open box", "not sealed", "unsealed", "geoffnet", "ouvert", "aperto", "abierto",
};
constexpr std::array<std::string_view, 4> NEVER_OPENED_TERMS{
    "never opened", "jamais ouvert", "mai aperto", "nunca abierto",
};

// A count of games ("3 games"), several items at once.
constexpr std::array<std::string_view, 8> COUNTED_ITEM_WORDS{
    "games", "spiele", "jeux", "giochi", "juegos", "titles", "carts", "cartridges",
};

// The colours and gems that tell versions of one game apart ("Pokémon Red" and "Blue").
constexpr std::array<std::string_view, 13> VERSION_COLOURS{
    "red", "blue", "yellow", "green", "gold", "silver", "crystal", "ruby", "sapphire", "emerald",
    "firered", "leafgreen", "diamond",
};

// Prefixes a game's title may or may not carry.
constexpr std::array<std::string_view, 14> FRANCHISE_PREFIXES{
    "disney pixar", "disneys", "disney", "james bond", "marvels", "mtvs", "sabans", "nickelodeon",
    "dreamworks", "shonen jumps",
    // Brands named after persons.
    "tom clancys", "sid meiers", "tony hawks", "mike tysons",
};
// clang-format on

// The base letter of an accented lower-case letter, or 0.
char foldedLetter(char32_t cp) noexcept {
    switch (cp) {
        case U'à':
        case U'á':
        case U'â':
        case U'ã':
        case U'ä':
        case U'å': return 'a';
        case U'ç': return 'c';
        case U'è':
        case U'é':
        case U'ê':
        case U'ë': return 'e';
        case U'ì':
        case U'í':
        case U'î':
        case U'ï': return 'i';
        case U'ñ': return 'n';
        case U'ò':
        case U'ó':
        case U'ô':
        case U'õ':
        case U'ö':
        case U'ø': return 'o';
        case U'ù':
        case U'ú':
        case U'û':
        case U'ü': return 'u';
        case U'ý':
        case U'ÿ': return 'y';
        default: return 0;
    }
}

bool isApostrophe(char32_t cp) noexcept {
    return cp == U'\'' || cp == U'\u2019' || cp == U'`' || cp == U'\u00B4';
}

template <std::size_t N>
std::vector<std::string_view> listOf(const std::array<std::string_view, N>& table) {
    return {table.begin(), table.end()};
}

template <class... Tables>
std::vector<std::string_view> joined(const Tables&... tables) {
    std::vector<std::string_view> out;
    (out.insert(out.end(), tables.begin(), tables.end()), ...);
    return out;
}

template <std::size_t N>
WordSet setOf(const std::array<std::string_view, N>& table) {
    return {table.begin(), table.end()};
}

template <std::size_t N>
std::vector<Words> wordListsOf(const std::array<std::string_view, N>& table) {
    std::vector<Words> out;
    out.reserve(N);
    for (std::string_view phrase : table) out.push_back(EbayListingTerms::split(phrase));
    return out;
}

bool isAllDigits(std::string_view word) noexcept {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The indices of `index` whose first word stands in `text`, ascending and each once.
std::vector<uint16_t> candidatesIn(
    const Words& text, const std::unordered_map<std::string_view, std::vector<uint16_t>>& index) {
    std::vector<uint16_t> out;
    for (std::string_view word : text) {
        const auto it = index.find(word);
        if (it != index.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

bool containsPhrase(const Words& text, const Words& phrase) noexcept {
    if (phrase.empty() || phrase.size() > text.size()) return false;
    return std::search(text.begin(), text.end(), phrase.begin(), phrase.end()) != text.end();
}

Words replacePhrase(const Words& text, const Words& phrase, std::optional<std::string_view> with) {
    if (phrase.empty()) return text;
    Words out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + phrase.size() <= text.size()
            && std::equal(phrase.begin(), phrase.end(), text.begin() + static_cast<long>(i))) {
            if (with) out.push_back(*with);
            i += phrase.size();
            // The blank after an occurrence belongs to it: the next word cannot begin another.
            if (i < text.size()) out.push_back(text[i++]);
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

PhraseList::PhraseList(const std::vector<std::string_view>& phrases) : texts_(phrases) {
    phrases_.reserve(phrases.size());
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        phrases_.push_back(EbayListingTerms::split(phrases[i]));
        if (!phrases_.back().empty()) {
            byFirstWord_[phrases_.back().front()].push_back(static_cast<uint16_t>(i));
        }
    }
}

template <class Visit>
void PhraseList::startingAt(const Words& text, std::size_t at, Visit&& visit) const {
    const auto it = byFirstWord_.find(text[at]);
    if (it == byFirstWord_.end()) return;
    for (const uint16_t i : it->second) {
        const Words& phrase = phrases_[i];
        if (at + phrase.size() <= text.size()
            && std::equal(phrase.begin(), phrase.end(), text.begin() + static_cast<long>(at))) {
            visit(i);
        }
    }
}

bool PhraseList::anyIn(const Words& text) const {
    bool found = false;
    for (std::size_t at = 0; at < text.size() && !found; ++at) {
        startingAt(text, at, [&](std::size_t) { found = true; });
    }
    return found;
}

std::optional<std::string_view> PhraseList::firstForeign(const Words& text,
                                                         const Words& exempt) const {
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        startingAt(text, at, [&](std::size_t i) { found.push_back(i); });
    }
    std::sort(found.begin(), found.end());
    for (const std::size_t i : found) {
        if (!containsPhrase(exempt, phrases_[i])) return texts_[i];
    }
    return std::nullopt;
}

bool PhraseList::startsAt(const Words& text, std::size_t at) const {
    if (at >= text.size()) return false;
    bool found = false;
    startingAt(text, at, [&](std::size_t) { found = true; });
    return found;
}

std::optional<std::size_t> PhraseList::firstPosition(const Words& text) const {
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool found = false;
        startingAt(text, at, [&](std::size_t) { found = true; });
        if (found) return at;
    }
    return std::nullopt;
}

const EbayListingTerms& EbayListingTerms::instance() {
    static const EbayListingTerms terms;
    return terms;
}

EbayListingTerms::EbayListingTerms()
    : stopWords(setOf(STOP_WORDS)),
      sequelNumerals(setOf(SEQUEL_NUMERALS)),
      franchisePrefixes(wordListsOf(FRANCHISE_PREFIXES)),
      versionWords{"version"},
      remakeTerms(listOf(REMAKE_TERMS)),
      junkTerms(listOf(JUNK_TERMS)),
      romHackTerms(listOf(ROM_HACK_TERMS)),
      subtitlePlatforms(setOf(SUBTITLE_PLATFORMS)),
      knownSubtitles(wordListsOf(KNOWN_SUBTITLES)),
      variantWords(setOf(VARIANT_WORDS)),
      likeNewPhrases(wordListsOf(LIKE_NEW_PHRASES)),
      newConditionTexts(setOf(NEW_CONDITION_TEXTS)),
      sealedTerms(listOf(SEALED_TERMS)),
      newTerms(listOf(NEW_TERMS)),
      looseTerms(listOf(LOOSE_TERMS)),
      cibTerms(listOf(CIB_TERMS)),
      caseTerms(listOf(CASE_TERMS)),
      casedCartridgePlatforms(setOf(CASED_CARTRIDGE_PLATFORMS)),
      discPlatforms(listOf(DISC_PLATFORMS)),
      tradeWords(setOf(TRADE_WORDS)),
      partWords(listOf(PART_WORDS)),
      itemWords(setOf(ITEM_WORDS)),
      partJoiners(setOf(PART_JOINERS)),
      forPartsConditions(listOf(FOR_PARTS_CONDITIONS)),
      denialWords(setOf(DENIAL_WORDS)),
      noManualTerms(listOf(NO_MANUAL_TERMS)),
      boxWords(setOf(BOX_WORDS)),
      openedTerms(listOf(OPENED_TERMS)),
      neverOpenedTerms(listOf(NEVER_OPENED_TERMS)),
      countedItemWords(setOf(COUNTED_ITEM_WORDS)),
      versionColours(setOf(VERSION_COLOURS)),
      romanNumerals_(ROMAN_NUMERALS.begin(), ROMAN_NUMERALS.end()),
      wordVariants_(WORD_VARIANTS.begin(), WORD_VARIANTS.end()),
      modernPlatforms_(setOf(MODERN_PLATFORMS)) {
    std::vector<std::string_view> japanForPal;
    for (std::string_view term : JAPAN_TERMS) {
        if (std::find(PAL_PLATFORM_NAMES.begin(), PAL_PLATFORM_NAMES.end(), term)
            == PAL_PLATFORM_NAMES.end()) {
            japanForPal.push_back(term);
        }
    }
    foreignToPal = PhraseList(joined(US_TERMS, japanForPal));
    // Plain "ntsc" also names Japan's video system, so only the words for America count.
    std::vector<std::string_view> usForJapan;
    for (std::string_view term : US_TERMS) {
        if (term != "ntsc") usForJapan.push_back(term);
    }
    foreignToJapan = PhraseList(joined(PAL_TERMS, usForJapan));
    std::vector<std::string_view> bare;
    for (std::string_view term : LOOSE_TERMS) {
        if (std::find(NO_MANUAL_TERMS.begin(), NO_MANUAL_TERMS.end(), term)
            == NO_MANUAL_TERMS.end()) {
            bare.push_back(term);
        }
    }
    bareItemTerms = PhraseList(bare);
    foreignToUs = PhraseList(joined(PAL_TERMS, JAPAN_TERMS));

    for (const auto& [alias, key] : PLATFORM_ALIASES)
        aliases_.push_back({alias, split(alias), key});
    std::stable_sort(aliases_.begin(), aliases_.end(),
                     [](const Alias& a, const Alias& b) { return a.text.size() > b.text.size(); });
    std::vector<std::string_view> aliasTexts;
    for (std::size_t i = 0; i < aliases_.size(); ++i) {
        aliasesByFirstWord_[aliases_[i].words.front()].push_back(static_cast<uint16_t>(i));
        aliasTexts.push_back(aliases_[i].text);
    }
    aliasPhrases = PhraseList(aliasTexts);

    std::vector<std::string_view> gathered = aliasTexts;
    for (const auto& table :
         {listOf(DISC_PLATFORMS), listOf(LOOSE_TERMS), listOf(CIB_TERMS), listOf(CASE_TERMS),
          listOf(NEW_TERMS), listOf(SEALED_TERMS), listOf(FRANCHISE_PREFIXES)}) {
        gathered.insert(gathered.end(), table.begin(), table.end());
    }
    for (std::string_view entry : gathered) {
        for (std::string_view word : split(entry)) fillerWords_.insert(word);
    }
    for (std::string_view word : FILLER_EXCLUSIONS) fillerWords_.erase(word);
    fillerWords_.insert(FILLER_EXTRAS.begin(), FILLER_EXTRAS.end());
}

std::string EbayListingTerms::normalizeTitle(std::string_view text) {
    const std::string lower = util::lowercase(text);
    std::string out;
    out.reserve(lower.size());
    bool separator = false;
    for (std::size_t pos = 0; pos < lower.size();) {
        const char32_t cp = util::decodeUtf8(lower, pos);
        if (isApostrophe(cp)) continue;
        char letter = 0;
        if ((cp >= U'a' && cp <= U'z') || (cp >= U'0' && cp <= U'9')) {
            letter = static_cast<char>(cp);
        } else if (cp == U'ß') {
            letter = 's';
        } else {
            letter = foldedLetter(cp);
        }
        if (letter == 0) {
            separator = true;
            continue;
        }
        if (separator && !out.empty()) out += ' ';
        separator = false;
        out += letter;
        if (cp == U'ß') out += 's';
    }
    return out;
}

Words EbayListingTerms::split(std::string_view normalized) {
    Words words;
    std::size_t start = 0;
    while (start < normalized.size()) {
        std::size_t end = normalized.find(' ', start);
        if (end == std::string_view::npos) end = normalized.size();
        if (end > start) words.push_back(normalized.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string_view EbayListingTerms::canonicalWord(std::string_view word) const {
    if (const auto it = romanNumerals_.find(word); it != romanNumerals_.end()) return it->second;
    if (const auto it = wordVariants_.find(word); it != wordVariants_.end()) return it->second;
    return word;
}

std::vector<std::string_view> EbayListingTerms::platformKeysIn(const Words& text) const {
    std::vector<std::string_view> keys;
    Words working = text;
    for (const uint16_t i : candidatesIn(text, aliasesByFirstWord_)) {
        const Alias& alias = aliases_[i];
        if (!containsPhrase(working, alias.words)) continue;
        if (std::find(keys.begin(), keys.end(), alias.key) == keys.end()) keys.push_back(alias.key);
        working = replacePhrase(working, alias.words, PLATFORM_MARK);
    }
    return keys;
}

Words EbayListingTerms::maskPlatformNames(const Words& text,
                                          std::optional<std::string_view> keep) const {
    Words masked = text;
    // An alias whose first word is not in the text cannot be in it, nor come into it by masking.
    for (const uint16_t i : candidatesIn(text, aliasesByFirstWord_)) {
        if (keep && aliases_[i].text == *keep) continue;
        masked = replacePhrase(masked, aliases_[i].words, PLATFORM_MARK);
    }
    return masked;
}

bool EbayListingTerms::isFillerWord(std::optional<std::string_view> word) const {
    if (!word) return true;
    return *word == PLATFORM_MARK || isAllDigits(*word) || fillerWords_.contains(*word);
}

Words EbayListingTerms::joinSplitWords(const Words& words, const WordSet& gameWords) {
    Words out;
    out.reserve(words.size());
    std::string pair;
    for (std::size_t i = 0; i < words.size();) {
        if (i + 1 < words.size()) {
            pair.assign(words[i]).append(words[i + 1]);
            if (const auto it = gameWords.find(pair); it != gameWords.end()) {
                out.push_back(*it);
                i += 2;
                continue;
            }
        }
        out.push_back(words[i]);
        ++i;
    }
    return out;
}

bool EbayListingTerms::isModernPlatform(std::string_view platformName) const {
    const std::string normalized = normalizeTitle(platformName);
    const std::vector<std::string_view> keys = platformKeysIn(split(normalized));
    return std::any_of(keys.begin(), keys.end(),
                       [&](std::string_view key) { return isModernPlatformKey(key); });
}

bool EbayListingTerms::isModernPlatformKey(std::string_view key) const {
    return modernPlatforms_.contains(key);
}

}  // namespace cartavo::data
