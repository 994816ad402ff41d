#include "data/catalog/IgdbPlatforms.h"

#include <algorithm>

#include "util/text/TextForm.h"

namespace cartavo::data {

const std::vector<std::pair<int64_t, IgdbPlatforms::Console>>& IgdbPlatforms::rows() {
    // clang-format off
    static const std::vector<std::pair<int64_t, Console>> table{
        {4, {"Nintendo 64", "n64"}},
        {5, {"Nintendo Wii", "wii"}},
        {7, {"Sony PlayStation", "ps1"}},
        {8, {"Sony PlayStation 2", "ps2"}},
        {9, {"Sony PlayStation 3", "ps3"}},
        {11, {"Xbox", "xbox"}},
        {12, {"Xbox 360", "xbox360"}},
        {15, {"Commodore 64", "c64"}},
        {16, {"Commodore Amiga", "amiga"}},
        {18, {"Nintendo Entertainment System", "nes"}},
        {19, {"Super Nintendo Entertainment System", "snes"}},
        {20, {"Nintendo DS", "nds"}},
        {21, {"Nintendo GameCube", "gamecube"}},
        {22, {"Nintendo Game Boy Color", "gbc"}},
        {23, {"Sega Dreamcast", "dreamcast"}},
        {24, {"Nintendo Game Boy Advance", "gba"}},
        {26, {"ZX Spectrum", "zxspectrum"}},
        {27, {"MSX", "msx"}},
        {29, {"Sega Genesis", "genesis"}},
        {30, {"Sega 32X", "sega32x"}},
        {32, {"Sega Saturn", "saturn"}},
        {33, {"Nintendo Game Boy", "gameboy"}},
        {35, {"Sega Game Gear", "gamegear"}},
        {37, {"Nintendo 3DS", "n3ds"}},
        {38, {"Sony PlayStation Portable", "psp"}},
        {41, {"Nintendo Wii U", "wiiu"}},
        {48, {"Sony PlayStation 4", "ps4"}},
        {49, {"Xbox One", "xboxone"}},
        {50, {"3DO Interactive Multiplayer", "threedo"}},
        {51, {"Famicom Disk System", "fds"}},
        {53, {"MSX2", "msx2"}},
        {57, {"Bandai WonderSwan", "wonderswan"}},
        {59, {"Atari 2600", "atari2600"}},
        {60, {"Atari 7800", "atari7800"}},
        {61, {"Atari Lynx", "lynx"}},
        {62, {"Atari Jaguar", "jaguar"}},
        {64, {"Sega Master System", "mastersystem"}},
        {65, {"Atari 8-bit Family", "atari8bit"}},
        {66, {"Atari 5200", "atari5200"}},
        {67, {"Mattel Intellivision", "intellivision"}},
        {68, {"ColecoVision", "colecovision"}},
        {70, {"GCE Vectrex", "vectrex"}},
        {71, {"Commodore VIC-20", "vic20"}},
        {78, {"Sega CD", "segacd"}},
        {80, {"Neo Geo AES", "neogeo"}},
        {86, {"TurboGrafx-16 / PC Engine", "tg16"}},
        {87, {"Nintendo Virtual Boy", "virtualboy"}},
        {94, {"Commodore Plus/4", "plus4"}},
        {119, {"Neo Geo Pocket", "ngp"}},
        {120, {"Neo Geo Pocket Color", "ngpc"}},
        {123, {"Bandai WonderSwan Color", "wsc"}},
        {130, {"Nintendo Switch", "switch"}},
        {136, {"Neo Geo CD", "neogeocd"}},
        {150, {"TurboGrafx-CD / PC Engine CD", "tgcd"}},
        {167, {"Sony PlayStation 5", "ps5"}},
    };
    // clang-format on
    return table;
}

std::optional<IgdbPlatforms::Console> IgdbPlatforms::byId(int64_t id) {
    const auto& table = rows();
    const auto it =
        std::lower_bound(table.begin(), table.end(), id,
                         [](const auto& row, int64_t wanted) { return row.first < wanted; });
    if (it == table.end() || it->first != id) return std::nullopt;
    return it->second;
}

std::string toString(const IgdbPlatforms::Console& console) {
    return util::RecordText("Console").add("name", console.name).add("key", console.key).str();
}

}  // namespace cartavo::data
