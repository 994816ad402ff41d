#include "catalogbuilder/CatalogSource.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "catalogbuilder/DatFile.h"
#include "catalogbuilder/ReleaseName.h"
#include "data/catalog/CatalogTitleNormalizer.h"
#include "data/catalog/IgdbMatchCheck.h"
#include "data/catalog/IgdbPlatforms.h"
#include "data/catalog/TitleText.h"

namespace cartavo::tools {
namespace {

constexpr std::string_view RELEASES = "releases.dat";

// A date as the lists write it: year, month and day apart.
struct ListDate {
    std::optional<std::string> year;
    std::optional<std::string> month;
    std::optional<std::string> day;
};

struct Release {
    std::string name;
    std::optional<std::string> region;
    std::vector<std::string> crcs;
    std::vector<std::string> serials;
    // The date the release list gives the release itself (a dump's own date, which its rom
    // name carries too).
    ListDate date;
};

// What the side lists tell of one release.
struct SideInfo {
    std::optional<std::string> year;
    std::optional<std::string> month;
    std::optional<std::string> publisher;
    std::optional<std::string> developer;
    std::optional<std::string> genre;

    void fill(const SideInfo& other) {
        if (!year) year = other.year;
        if (!month) month = other.month;
        if (!publisher) publisher = other.publisher;
        if (!developer) developer = other.developer;
        if (!genre) genre = other.genre;
    }
};

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::optional<std::string> nonBlank(std::optional<std::string> text) {
    if (!text || text->find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    return text;
}

std::optional<int32_t> numberIn(const std::optional<std::string>& text, int32_t low, int32_t high) {
    if (!text) return std::nullopt;
    int32_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
    return value;
}

// "-07" for 7.
std::string twoDigits(int32_t value) {
    return (value < 10 ? "-0" : "-") + std::to_string(value);
}

std::vector<DatEntry> parseList(const std::filesystem::path& folder, std::string_view name) {
    const auto file = findListFile(folder, name);
    if (!file) throw DatError((folder / name).string() + ": missing (nor .gz)");
    return parseDat(readListFile(*file), file->string());
}

// One release per name, its flags read from the game's name and its roms' names, in list order;
// a name listed again (another file of the release, or the same dump with and without a header)
// adds its crcs and serials.
std::vector<Release> readReleases(const std::filesystem::path& folder) {
    std::vector<Release> releases;
    std::unordered_map<std::string, size_t> byName;
    for (const DatEntry& game : parseList(folder, RELEASES)) {
        if (!game.block || (game.key != "game" && game.key != "machine")) continue;
        auto name = nonBlank(game.field("name"));
        if (!name) continue;
        const std::vector<const DatEntry*> roms = game.blocks("rom");
        for (const DatEntry* rom : roms) {
            if (auto file = nonBlank(rom->field("name"))) {
                name = ReleaseName::withRomFlags(*name, *file);
            }
        }
        auto [at, added] = byName.try_emplace(*name, releases.size());
        if (added) releases.push_back(Release{*name, nonBlank(game.field("region")), {}, {}, {}});
        Release& release = releases[at->second];
        if (!release.date.year) {
            release.date =
                ListDate{nonBlank(game.field("releaseyear")), nonBlank(game.field("releasemonth")),
                         nonBlank(game.field("releaseday"))};
        }
        if (auto serial = nonBlank(game.field("serial"))) release.serials.push_back(*serial);
        for (const DatEntry* rom : roms) {
            if (auto crc = nonBlank(rom->field("crc"))) release.crcs.push_back(upper(*crc));
            if (auto serial = nonBlank(rom->field("serial"))) release.serials.push_back(*serial);
        }
    }
    return releases;
}

struct SideLists {
    std::unordered_map<std::string, SideInfo> byCrc;
    std::unordered_map<std::string, SideInfo> bySerial;
};

// Side entries are joined on their roms' crcs; an entry without a crc on its serials.
void readSideList(const std::filesystem::path& folder, std::string_view name, SideLists& side) {
    for (const DatEntry& game : parseList(folder, name)) {
        if (!game.block || game.key != "game") continue;
        const SideInfo info{nonBlank(game.field("releaseyear")),
                            nonBlank(game.field("releasemonth")), nonBlank(game.field("publisher")),
                            nonBlank(game.field("developer")), nonBlank(game.field("genre"))};
        std::vector<std::string> crcs;
        std::vector<std::string> serials;
        if (auto serial = nonBlank(game.field("serial"))) serials.push_back(*serial);
        for (const DatEntry* rom : game.blocks("rom")) {
            if (auto crc = nonBlank(rom->field("crc"))) crcs.push_back(upper(*crc));
            if (auto serial = nonBlank(rom->field("serial"))) serials.push_back(*serial);
        }
        if (!crcs.empty()) {
            for (const std::string& crc : crcs) side.byCrc[crc].fill(info);
        } else {
            for (const std::string& serial : serials) side.bySerial[serial].fill(info);
        }
    }
}

SideInfo sideInfoOf(const Release& release, const SideLists& side) {
    SideInfo info;
    for (const std::string& crc : release.crcs) {
        if (const auto it = side.byCrc.find(crc); it != side.byCrc.end()) info.fill(it->second);
    }
    for (const std::string& serial : release.serials) {
        if (const auto it = side.bySerial.find(serial); it != side.bySerial.end()) {
            info.fill(it->second);
        }
    }
    return info;
}

CatalogRow rowOf(const Release& release, const SideInfo& info, const ManifestEntry& entry,
                 const std::string& display) {
    const ReleaseName flags = ReleaseName::parse(release.name);
    CatalogRow row;
    domain::CatalogGame& game = row.game;
    game.platform = entry.platform;
    game.platformDisplay = display;
    game.title = data::IgdbMatchCheck::displayTitle(release.name);
    game.titleNormalized = data::CatalogTitleNormalizer::normalize(game.title);
    // The name itself keeps a moved article where the source put it: "legend-of-zelda-the-...".
    std::string nameKey = data::CatalogTitleNormalizer::normalize(release.name);
    if (nameKey != game.titleNormalized) row.altTitleNormalized = std::move(nameKey);
    game.noIntroName = release.name;
    if (flags.regionKey) {
        game.region = *flags.regionKey;
        game.regionRaw = flags.regionText;
    } else {
        const auto fromField =
            release.region ? ReleaseName::regionKeyOf(*release.region) : std::nullopt;
        game.region = fromField.value_or("unknown");
        game.regionRaw = release.region;
    }
    game.version = flags.version;
    game.revisionNumber = flags.revision;
    // The release list's own date is the dump's (a beta's build date); a side list keyed by the
    // same crc gives the date of the game's retail release, so it only stands in for a missing one.
    const ListDate& date = numberIn(release.date.year, 1000, 9999)
                               ? release.date
                               : ListDate{info.year, info.month, std::nullopt};
    game.releaseYear = numberIn(date.year, 1000, 9999);
    if (game.releaseYear) {
        std::string text = std::to_string(*game.releaseYear);
        if (const auto month = numberIn(date.month, 1, 12)) {
            text += twoDigits(*month);
            if (const auto day = numberIn(date.day, 1, 31)) text += twoDigits(*day);
        }
        game.releaseDate = std::move(text);
    }
    game.publisher = info.publisher;
    game.developer = info.developer;
    game.genres = info.genre;
    game.mediaType = entry.media;
    return row;
}

}  // namespace

std::vector<ManifestEntry> CatalogSource::readManifest(const std::filesystem::path& file) {
    const std::string text = readListFile(file);
    std::vector<ManifestEntry> entries;
    size_t lineNumber = 0;
    for (std::string line : data::splitOn(text, '\n')) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1 || line.empty()) continue;  // the header
        const std::vector<std::string> columns = data::splitOn(line, '\t');
        if (columns.size() != 4 || columns[0].empty()) {
            throw DatError(file.string() + ":" + std::to_string(lineNumber)
                           + ": expected platform, list, media and files");
        }
        ManifestEntry entry{columns[0], columns[1], columns[2], {}};
        for (std::string& name : data::splitOn(columns[3], ' ')) {
            if (!name.empty()) entry.files.push_back(std::move(name));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string CatalogSource::displayName(const ManifestEntry& entry) {
    for (const auto& [id, console] : data::IgdbPlatforms::rows()) {
        if (console.key == entry.platform) return console.name;
    }
    return entry.list;
}

std::vector<CatalogRow> CatalogSource::readPlatform(const std::filesystem::path& folder,
                                                    const ManifestEntry& entry) {
    const std::vector<Release> releases = readReleases(folder);
    SideLists side;
    for (const std::string& file : entry.files) {
        if (file != RELEASES) readSideList(folder, file, side);
    }
    std::unordered_set<std::string> names;
    for (const Release& release : releases) names.insert(release.name);

    const std::string display = displayName(entry);
    std::vector<CatalogRow> rows;
    rows.reserve(releases.size());
    for (const Release& release : releases) {
        const ReleaseName flags = ReleaseName::parse(release.name);
        if (flags.withoutAlt && names.contains(*flags.withoutAlt)) continue;
        rows.push_back(rowOf(release, sideInfoOf(release, side), entry, display));
    }
    return rows;
}

}  // namespace cartavo::tools
