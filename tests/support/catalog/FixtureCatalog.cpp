#include "support/catalog/FixtureCatalog.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "catalogbuilder/CatalogBuilder.h"

namespace cartavo::testing {

void writeText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string crcOf(std::string_view name) {
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    char text[9];
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(crc));
    return text;
}

std::string game(std::string_view name, std::optional<std::string_view> crc) {
    return gameWithRom(name, std::string(name) + ".bin", crc ? *crc : crcOf(name));
}

std::string gameWithRom(std::string_view name, std::string_view romFile, std::string_view crc,
                        std::string_view fields) {
    return "game (\n\tname \"" + std::string(name) + "\"\n" + std::string(fields)
           + "\trom ( name \"" + std::string(romFile) + "\" size 16 crc " + std::string(crc)
           + " )\n)\n";
}

std::string sideEntry(std::string_view field, std::string_view value, std::string_view crc) {
    return "game (\n\tcomment \"side\"\n\t" + std::string(field) + " \"" + std::string(value)
           + "\"\n\trom ( crc " + std::string(crc) + " )\n)\n";
}

FixtureCatalog& FixtureCatalog::platform(std::string key, std::string releases, std::string media) {
    platforms_.push_back(
        {std::move(key), std::move(media), {{"releases.dat", std::move(releases)}}});
    return *this;
}

FixtureCatalog& FixtureCatalog::sideList(std::string file, std::string text) {
    if (platforms_.empty()) throw std::logic_error("a side list needs a platform");
    platforms_.back().files.emplace_back(std::move(file), std::move(text));
    return *this;
}

void FixtureCatalog::writeSource() const {
    std::string manifest = "platform\tlist\tmedia\tfiles\n";
    for (const Platform& platform : platforms_) {
        std::string files;
        for (const auto& [name, text] : platform.files) {
            files += (files.empty() ? "" : " ") + name;
            writeText(sourceFolder() / platform.key / name,
                      "clrmamepro (\n\tname \"" + platform.key + "\"\n)\n\n" + text);
        }
        manifest += platform.key + "\tMaker - " + platform.key + "\t" + platform.media + "\t"
                    + files + "\n";
    }
    writeText(sourceFolder() / "manifest.tsv", manifest);
}

std::filesystem::path FixtureCatalog::build() {
    writeSource();
    tools::CatalogBuilder::build(sourceFolder(), catalogFile());
    return catalogFile();
}

}  // namespace cartavo::testing
