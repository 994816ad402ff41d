#include "presentation/components/gallery/GalleryFixtures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "i18n/Strings.h"
#include "util/AppLog.h"
#include "util/files/AppFolders.h"
#include "util/text/Unicode.h"

namespace cartavo::presentation {
namespace {

std::vector<domain::LookupResult> sampleCatalog() {
    const auto game = [](const char* title, const char* key, const char* platform) {
        domain::LookupResult row;
        row.title = title;
        row.platformKey = key;
        row.platformName = platform;
        return row;
    };
    return {
        game("The Legend of Zelda", "nes", "Nintendo Entertainment System"),
        game("The Legend of Zelda: A Link to the Past", "snes",
             "Super Nintendo Entertainment System"),
        game("The Legend of Zelda: Ocarina of Time", "n64", "Nintendo 64"),
        game("The Legend of Zelda: Link's Awakening DX", "gbc", "Nintendo Game Boy Color"),
        game("The Legend of Zelda: The Minish Cap", "gba", "Nintendo Game Boy Advance"),
        game("The Legend of Zelda: The Wind Waker", "gc", "Nintendo GameCube"),
        game("Super Mario World", "snes", "Super Nintendo Entertainment System"),
        game("Super Mario Bros. 3", "nes", "Nintendo Entertainment System"),
        game("Sonic the Hedgehog", "genesis", "Sega Genesis"),
        game("Final Fantasy VII", "ps1", "Sony PlayStation"),
        game("Metal Gear Solid", "ps1", "Sony PlayStation"),
        game("Gran Turismo 3: A-Spec", "ps2", "Sony PlayStation 2"),
    };
}

// A cartridge on a table, in warm colours: enough of a photo to show cropping and the frame.
QImage samplePicture() {
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient table(0, 0, 480, 360);
    table.setColorAt(0, QColor(0x8d, 0x5b, 0x3a));
    table.setColorAt(1, QColor(0x5a, 0x37, 0x22));
    painter.fillRect(image.rect(), table);
    QPainterPath shell;
    shell.addRoundedRect(QRectF(110, 40, 260, 280), 18, 18);
    painter.fillPath(shell, QColor(0x5b, 0x5e, 0x66));
    QPainterPath label;
    label.addRoundedRect(QRectF(140, 80, 200, 150), 8, 8);
    QLinearGradient art(140, 80, 340, 230);
    art.setColorAt(0, QColor(0x2e, 0x7d, 0x32));
    art.setColorAt(1, QColor(0xf9, 0xa8, 0x25));
    painter.fillPath(label, art);
    painter.setBrush(QColor(0xff, 0xf3, 0xc4));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(240, 150), 38, 38);
    for (int i = 0; i < 9; ++i)
        painter.fillRect(QRectF(150 + i * 20, 262, 10, 40), QColor(0x44, 0x46, 0x4d));
    return image;
}

}  // namespace

GalleryFixtures::GalleryFixtures(QObject* parent)
    : QObject(parent),
      suggestions_(new SuggestionSource(
          [catalog = sampleCatalog()](const std::string& title) {
              const std::string wanted = util::lowercase(util::trim(title));
              std::vector<domain::LookupResult> found;
              for (const auto& row : catalog) {
                  if (util::lowercase(row.title).find(wanted) != std::string::npos) {
                      found.push_back(row);
                  }
              }
              return found;
          },
          this)) {
    try {
        const auto path = util::AppFolders::temporary() / "gallery-photo.jpg";
        const QString file = QString::fromStdString(path.string());
        if (samplePicture().save(file, "JPEG", 90)) {
            samplePhoto_ = QUrl::fromLocalFile(file).toString();
        }
    } catch (const std::exception& failure) {
        util::AppLog::log("Gallery", [&] { return std::string(failure.what()); });
    }
}

QString GalleryFixtures::updateText() const {
    return QString::fromStdString(
        i18n::Strings::instance().current().screens().updateAvailable("2.1.0"));
}

}  // namespace cartavo::presentation
