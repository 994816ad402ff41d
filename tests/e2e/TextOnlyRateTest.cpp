// The text-only path on photos as a user takes them: box fronts, cartridge labels and disc faces
// of real releases on many platforms, drawn in the test with perspective, glare, blur, turned
// and with small print, sent through the chain while the model service is down, so that only
// the label's text and the full catalog can name the game.

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/catalog/CatalogDataSource.h"
#include "data/catalog/CatalogTitleNormalizer.h"
#include "data/catalog/PlatformAlias.h"
#include "di/DataModule.h"
#include "domain/model/AppLanguage.h"
#include "domain/model/GeminiModel.h"
#include "i18n/Strings.h"
#include "support/FakeApiKeyRepository.h"
#include "support/FakeSettingsRepository.h"
#include "support/http/FakeChatServer.h"
#include "support/http/FakeGeminiServer.h"
#include "support/photos/LabelPhoto.h"

namespace cartavo::di {
namespace {

using domain::Identified;
using domain::RecognitionHints;
using testing::FakeGeminiServer;

struct Release {
    const char* title;               // as the catalog displays it
    const char* platformKey;         // the catalog's platform
    std::vector<const char*> lines;  // the print on the item, largest first
    bool darkLabel = false;
};

// clang-format off
const std::vector<Release>& releases() {
    static const std::vector<Release> list{
        {"Super Mario World", "snes", {"SUPER MARIO WORLD", "SUPER NINTENDO ENTERTAINMENT SYSTEM", "SNS-MW-USA"}},
        {"Super Metroid", "snes", {"SUPER METROID", "SUPER NINTENDO", "SNS-RI-USA"}, true},
        {"Metroid", "nes", {"METROID", "Nintendo Entertainment System", "NES-MT-USA"}},
        {"Super Mario Bros. 3", "nes", {"SUPER MARIO BROS. 3", "NES-UM-USA"}, true},
        {"Tetris", "gameboy", {"TETRIS", "GAME BOY", "DMG-TRA-USA"}},
        {"Kirby's Dream Land", "gameboy", {"KIRBY'S DREAM LAND", "GAME BOY", "DMG-KYE"}},
        {"Pokemon - Gold Version", "gbc", {"POKEMON GOLD VERSION", "GAME BOY COLOR", "CGB-AAUE-USA"}},
        {"Sonic the Hedgehog", "genesis", {"SONIC THE HEDGEHOG", "SEGA GENESIS", "16-BIT CARTRIDGE"}, true},
        {"Streets of Rage 2", "genesis", {"STREETS OF RAGE 2", "SEGA GENESIS"}},
        {"Super Mario 64", "n64", {"SUPER MARIO 64", "NINTENDO 64", "NUS-NSME-USA"}},
        {"GoldenEye 007", "n64", {"GOLDENEYE 007", "NINTENDO 64", "NUS-NGEE-USA"}, true},
        {"Crash Bandicoot", "ps1", {"CRASH BANDICOOT", "PlayStation", "SCUS-94900"}},
        {"Metal Gear Solid", "ps1", {"METAL GEAR SOLID", "PlayStation", "SLUS-00594", "DISC 1"}, true},
        {"Gran Turismo 3 - A-Spec", "ps2", {"GRAN TURISMO 3", "A-SPEC", "PlayStation 2", "SCUS-97102"}},
        {"The Legend of Zelda - The Minish Cap", "gba", {"THE LEGEND OF ZELDA", "THE MINISH CAP", "GAME BOY ADVANCE", "AGB-BZME-USA"}},
        {"Super Smash Bros. Melee", "gamecube", {"SUPER SMASH BROS. MELEE", "NINTENDO GAMECUBE", "DOL-GALE-USA"}, true},
        {"Sonic Adventure", "dreamcast", {"SONIC ADVENTURE", "SEGA DREAMCAST"}},
        {"New Super Mario Bros.", "nds", {"NEW SUPER MARIO BROS.", "NINTENDO DS", "NTR-A2DE-USA"}},
        {"Alex Kidd in Miracle World", "mastersystem", {"ALEX KIDD IN MIRACLE WORLD", "SEGA MASTER SYSTEM"}, true},
        {"Mario Kart Wii", "wii", {"MARIO KART WII", "Wii", "RVL-RMCE-USA"}},
        {"Halo - Combat Evolved", "xbox", {"HALO", "COMBAT EVOLVED", "XBOX"}, true},
        {"Castlevania - Symphony of the Night", "ps1", {"CASTLEVANIA", "SYMPHONY OF THE NIGHT", "PlayStation", "SLUS-00067"}},
    };
    return list;
}
// clang-format on

// The label as a camera sees it: drawn flat, then seen at an angle, with a glare spot, blur and
// turn from the label drawing, and a lower JPEG quality for some.
std::vector<uint8_t> photograph(const Release& release, int index) {
    testing::LabelPhoto label;
    label.width = 1600;
    label.height = 1200;
    label.paper = release.darkLabel ? 0x202838 : 0xE8E0D0;
    label.ink = release.darkLabel ? 0xF0F0E8 : 0x101010;
    int y = 120;
    for (std::size_t i = 0; i < release.lines.size(); ++i) {
        const int size = i == 0 ? 110 : (i == 1 ? 56 : 34);  // small print below the title
        label.texts.push_back({release.lines[i], 110, y, size, i == 0});
        y += size * 2 + 40;
    }
    label.rotationDegrees = (index % 5) - 2.0;  // -2 to 2 degrees
    label.blurRadius = index % 3;
    const QImage flat = label.render();

    // Perspective: the far edge a little narrower, as a photo from slightly below.
    const double inset = 40.0 + 15.0 * (index % 4);
    QTransform tilt;
    const QPolygonF from(QRectF(0, 0, flat.width(), flat.height()));
    QPolygonF to;
    to << QPointF(inset, 0) << QPointF(flat.width() - inset, 0)
       << QPointF(flat.width(), flat.height()) << QPointF(0, flat.height());
    QTransform::quadToQuad(from, to, tilt);
    QImage photo(flat.size(), QImage::Format_RGB32);
    photo.fill(QColor(90, 80, 70));  // the table under the item
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(tilt);
    painter.drawImage(0, 0, flat);
    painter.resetTransform();
    // A glare spot of the room's lamp, away from the title.
    QRadialGradient glare(QPointF(flat.width() * 0.78, flat.height() * 0.7), flat.width() * 0.18);
    glare.setColorAt(0, QColor(255, 255, 255, 150));
    glare.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(photo.rect(), glare);
    painter.end();
    return testing::jpegOf(photo, 70 + 5 * (index % 4));
}

#ifdef CARTAVO_FULL_CATALOG_FILE
constexpr const char* FULL_CATALOG = CARTAVO_FULL_CATALOG_FILE;
#else
constexpr const char* FULL_CATALOG = nullptr;  // the sanitizer builds make none
#endif

TEST(TextOnlyRateTest, TheLabelTextAloneNamesMostReleasesAgainstTheFullCatalog) {
    if (FULL_CATALOG == nullptr) GTEST_SKIP() << "this build makes no full catalog";
    i18n::Strings::instance().useLanguage(domain::AppLanguage::ENGLISH);
    FakeGeminiServer gemini;
    testing::FakeChatServer chat;
    gemini.answer(domain::GeminiModel::DEFAULT,
                  FakeGeminiServer::errorAnswer(403, "PERMISSION_DENIED", "service down"));
    auto settings = std::make_shared<testing::FakeSettingsRepository>(true);
    settings->put({.recognitionProvider = "gemini"});
    auto keys = std::make_shared<testing::FakeApiKeyRepository>();
    keys->setKeys({.gemini = "g-1"});
    DataModule module;
    bindDataModule(module);
    module.addresses = ServiceAddresses{gemini.baseUrl(), chat.baseUrl(), ""};
    module.settings.bind([&] { return settings; });
    module.apiKeys.bind([&] { return keys; });
    module.barcodeTitles.bind([] {
        return std::shared_ptr<data::BarcodeTitleLookup>(&data::BarcodeTitleLookup::none(),
                                                         [](data::BarcodeTitleLookup*) {});
    });
    module.catalogDataSource.bind([] {
        return std::make_shared<data::CatalogDataSource>(
            [] { return std::optional<std::filesystem::path>(FULL_CATALOG); });
    });

    int named = 0;
    std::string report;
    for (std::size_t i = 0; i < releases().size(); ++i) {
        const Release& release = releases()[i];
        const auto result = module.recognition.get().recognize(
            photograph(release, static_cast<int>(i)), RecognitionHints::NONE);
        std::string got = "nothing";
        bool right = false;
        if (const auto* identified = std::get_if<Identified>(&result)) {
            const auto key = data::PlatformAlias::resolve(identified->game.platform);
            got = identified->game.title + " / " + identified->game.platform;
            right = data::CatalogTitleNormalizer::normalize(identified->game.title)
                        == data::CatalogTitleNormalizer::normalize(release.title)
                    && key && key->key == release.platformKey;
        }
        named += right ? 1 : 0;
        report += std::string(right ? "  ok   " : "  MISS ") + release.title + " ("
                  + release.platformKey + "): " + got + "\n";
    }
    std::printf("text-only rate: %d of %zu\n%s", named, releases().size(), report.c_str());
    EXPECT_GT(named * 2, static_cast<int>(releases().size())) << report;
}

}  // namespace
}  // namespace cartavo::di
