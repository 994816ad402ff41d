#include "platform/recognition/ocr/TesseractTextRecognizer.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "data/recognition/LabelCodeParser.h"
#include "support/photos/LabelPhoto.h"
#include "util/concurrent/Dispatchers.h"
#include "util/concurrent/SystemTime.h"
#include "util/concurrent/ThreadPool.h"
#include "util/concurrent/WithTimeout.h"

namespace cartavo::platform {
namespace {

using namespace std::chrono_literals;
using testing::LabelPhoto;

// A cartridge label: title, console and product code.
LabelPhoto cartridgeLabel(double rotationDegrees) {
    LabelPhoto photo;
    photo.texts = {{"SUPER MARIO WORLD", 120, 200, 64, true},
                   {"SUPER NINTENDO ENTERTAINMENT SYSTEM", 120, 380, 36},
                   {"SNS-MW-USA", 120, 680, 30}};
    photo.rotationDegrees = rotationDegrees;
    return photo;
}

// A sheet of one colour, a little out of focus, to draw a label on.
QImage softPaper(int width, int height, uint32_t paper) {
    LabelPhoto photo;
    photo.width = width;
    photo.height = height;
    photo.paper = paper;
    photo.blurRadius = 1;
    return photo.render();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

class TextRecognizerTest : public ::testing::Test {
protected:
    TesseractTextRecognizer recognizer{util::Dispatchers::background()};
};

TEST_F(TextRecognizerTest, ReadsTheLinesOfALabelUprightTurnedAndSideways) {
    for (const double degrees : {0.0, 4.0, 90.0}) {
        SCOPED_TRACE(degrees);
        const std::string text = recognizer.recognize(cartridgeLabel(degrees).jpeg());
        // Lines in reading order, one line feed between them and none after the last.
        EXPECT_EQ(linesOf(text),
                  (std::vector<std::string>{"SUPER MARIO WORLD",
                                            "SUPER NINTENDO ENTERTAINMENT SYSTEM", "SNS-MW-USA"}))
            << text;
        const auto code = data::LabelCodeParser::parse(text);
        ASSERT_TRUE(code) << text;
        EXPECT_EQ(code->code, "SNS-MW-USA");
    }
}

TEST_F(TextRecognizerTest, KeepsTheCaseOfThePrint) {
    LabelPhoto photo;
    photo.texts = {{"Super Mario World", 120, 300, 64}};
    EXPECT_EQ(recognizer.recognize(photo.png()), "Super Mario World");
}

// Big light print on a dark label ruled with a grid of thin light lines, as box fronts are.
TEST_F(TextRecognizerTest, ReadsLightPrintOverAGrid) {
    LabelPhoto photo;
    photo.width = 2600;
    photo.height = 1950;
    photo.paper = 0x101010;
    photo.ink = 0xF0F0F0;
    photo.texts = {{"Family Feud", 200, 800, 320, true}};
    QImage image = photo.render();
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    for (int x = 0; x < image.width(); x += 44) painter.drawLine(x, 0, x, image.height());
    for (int y = 0; y < image.height(); y += 44) painter.drawLine(0, y, image.width(), y);
    painter.end();
    const std::string text = recognizer.recognize(testing::jpegOf(image));
    EXPECT_NE(text.find("Family Feud"), std::string::npos) << text;
}

// Light falling off across a label: the far side at a fifth of the near side's brightness, its
// grey print darker than the near side's paper, so that no one threshold holds the whole title.
TEST_F(TextRecognizerTest, ReadsALabelUnderLightFallingOffAcrossIt) {
    LabelPhoto photo;
    photo.width = 2400;
    photo.height = 1800;
    photo.paper = 0xF0F0F0;
    photo.ink = 0x505050;
    photo.texts = {{"MOTOCROSS MANIACS", 150, 700, 180, true}};
    QImage image = photo.render();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double light = 1.0 - 0.8 * x / image.width();
            const int grey = static_cast<int>(qGray(row[x]) * light);
            row[x] = qRgb(grey, grey, grey);
        }
    }
    const std::string text = recognizer.recognize(testing::jpegOf(image, 80));
    EXPECT_NE(text.find("MOTOCROSS MANIACS"), std::string::npos) << text;
}

// A small black cartridge label on a dark cloth under a lamp's glare, photographed from afar:
// its light print is smeared away where the background is evened out.
TEST_F(TextRecognizerTest, ReadsSmallLightPrintOfADarkLabelOnADarkCloth) {
    QImage image = softPaper(1760, 1170, 0x3A1616);
    QPainter painter(&image);
    QRadialGradient glare(QPointF(550, 620), 260);
    glare.setColorAt(0, QColor(255, 255, 255, 230));
    glare.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(glare);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(550, 620), 260, 120);
    painter.fillRect(640, 730, 240, 250, QColor(0x14, 0x14, 0x14));
    painter.fillRect(665, 800, 190, 80, QColor(0x60, 0xA0, 0x50));
    painter.fillRect(660, 885, 200, 26, QColor(0x70, 0x30, 0xA0));
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xF0, 0xF0, 0xF0));
    painter.drawText(710, 785, "Gods");
    font.setPixelSize(18);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(668, 905, "MEGA DRIVE");
    painter.drawText(668, 940, "16-BIT");
    painter.end();
    // The camera's noise, which evening out the dark cloth lifts to the print's contrast.
    uint32_t seed = 20270814;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int shift = static_cast<int>((seed >> 24) % 37) - 18;
            row[x] = qRgb(std::clamp(qRed(row[x]) + shift, 0, 255),
                          std::clamp(qGreen(row[x]) + shift, 0, 255),
                          std::clamp(qBlue(row[x]) + shift, 0, 255));
        }
    }
    const std::string text = recognizer.recognize(testing::jpegOf(image, 60));
    EXPECT_NE(text.find("Gods"), std::string::npos) << text;
    EXPECT_NE(text.find("MEGA DRIVE"), std::string::npos) << text;
}

// A dark title in a slanted book face with a light rim, straight over a cartridge's busy art (soft
// blotches and a light disc behind half of it, no banner), the photo a little tilted: no one
// threshold for the photo parts the title from the art; one for each part of it does.
TEST_F(TextRecognizerTest, ReadsADarkTitleOverBusyArt) {
    LabelPhoto photo;
    photo.width = 2174;
    photo.height = 1630;
    photo.paper = 0x181818;
    photo.blurRadius = 1;
    QImage image = photo.render();
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.fillRect(560, 420, 1050, 600, QColor(0x90, 0x70, 0x88));
    uint32_t seed = 20270814;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % below);
    };
    for (int i = 0; i < 60; ++i) {
        const QPointF at(560 + next(1050), 420 + next(600));
        const int radius = 60 + next(160);
        const int grey = 50 + next(100);
        QRadialGradient blotch(at, radius);
        blotch.setColorAt(0, QColor(grey, grey - next(30), grey, 200));
        blotch.setColorAt(1, QColor(grey, grey, grey, 0));
        painter.setBrush(blotch);
        painter.drawEllipse(at, radius, radius);
    }
    painter.setBrush(QColor(0xE0, 0x80, 0x90));
    painter.drawEllipse(QPointF(1180, 700), 240, 240);
    QFont font("serif");
    font.setPixelSize(130);
    font.setItalic(true);
    // The title stands out by a light rim round its letters, as labels print it over art.
    QPainterPath title;
    title.addText(640, 780, font, "Hyper Dunk");
    painter.strokePath(title, QPen(QColor(0xF0, 0xF0, 0xF0, 160), 8));
    painter.fillPath(title, QColor(0x18, 0x18, 0x18));
    painter.end();
    image = image.transformed(QTransform().rotate(-4.7), Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
    const std::string text = recognizer.recognize(testing::jpegOf(image, 71));
    EXPECT_NE(text.find("Hyper Dunk"), std::string::npos) << text;
}

// A dark cartridge label lying at a slant on a desk whose grain runs across the photo: the grain
// leans one way, the print another, and the print must be straightened before it reads.
TEST_F(TextRecognizerTest, ReadsALabelLyingAtASlantOnAGrainedDesk) {
    QImage image(2400, 1600, QImage::Format_RGB32);
    uint32_t seed = 20270814;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % below);
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int y = 0; y < image.height(); y += 3) {
        const int shade = 90 + next(50);
        painter.fillRect(0, y, image.width(), 3, QColor(shade, shade * 2 / 3, shade / 3));
    }
    painter.translate(1200, 800);
    painter.rotate(-8.1);
    painter.fillRect(-420, -560, 840, 1120, QColor(0x1C, 0x1C, 0x22));
    painter.fillRect(-420, -560, 840, 120, QColor(0x18, 0x30, 0x90));
    QFont font("sans");
    font.setBold(true);
    font.setPixelSize(80);
    painter.setFont(font);
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    painter.drawText(QRect(-420, -560, 840, 120), Qt::AlignCenter, "GAME GEAR");
    painter.fillRect(-340, -380, 680, 520, QColor(0x50, 0x70, 0xA0));
    font.setPixelSize(90);
    painter.setFont(font);
    painter.drawText(QRect(-420, 200, 840, 120), Qt::AlignCenter, "MAN");
    painter.drawText(QRect(-420, 320, 840, 120), Qt::AlignCenter, "OVERBOARD!");
    painter.end();
    const QImage soft = image.scaled(1200, 800, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .scaled(2400, 1600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::string text = recognizer.recognize(testing::jpegOf(soft, 63));
    EXPECT_NE(text.find("OVERBOARD"), std::string::npos) << text;
    EXPECT_NE(text.find("GAME GEAR"), std::string::npos) << text;
}

// A small cartridge far off on a desk: its title reads, its platform and code only enlarged.
TEST_F(TextRecognizerTest, ReadsTheSmallPrintOfALabelFarOff) {
    QImage image = softPaper(2800, 1600, 0x8A6A48);
    QPainter painter(&image);
    painter.fillRect(1300, 700, 300, 260, QColor(0xF2, 0xF2, 0xF2));
    painter.setPen(QColor(0x10, 0x10, 0x10));
    const auto print = [&painter](int y, int pixelSize, bool bold, const char* text) {
        QFont font("sans");
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        painter.setFont(font);
        painter.drawText(1320, y, text);
    };
    print(730, 10, false, "Nintendo 64");
    print(800, 30, true, "LETHAL");
    print(840, 30, true, "WEAPON");
    print(900, 14, false, "NUS-NLWE-USA");
    painter.end();
    const std::string text = recognizer.recognize(testing::jpegOf(image, 80));
    EXPECT_NE(text.find("WEAPON"), std::string::npos) << text;
    EXPECT_NE(text.find("Nintendo 64"), std::string::npos) << text;
}

TEST_F(TextRecognizerTest, NothingToReadGivesTheEmptyText) {
    EXPECT_EQ(recognizer.recognize(LabelPhoto{}.jpeg()), "");  // blank paper
    EXPECT_EQ(recognizer.recognize({}), "");
    EXPECT_EQ(recognizer.recognize(std::vector<uint8_t>(4096, 0x5A)), "");
}

TEST_F(TextRecognizerTest, ReadingThatOutlivesItsLimitIsDropped) {
    // The worker's one thread is busy, so the reading starts only after its caller gave up.
    util::ThreadPool worker(1);
    std::promise<void> open;
    worker.post([opened = open.get_future().share()] { opened.wait(); });
    {
        TesseractTextRecognizer own(worker);
        EXPECT_THROW((void)util::withTimeout(
                         util::SystemTime::instance(), 20ms,
                         [&, bytes = cartridgeLabel(0).jpeg()] { return own.recognize(bytes); }),
                     util::TimeoutError);
        open.set_value();
    }  // the reading runs now, on bytes its caller no longer holds; the recognizer waits for it
    EXPECT_EQ(linesOf(recognizer.recognize(cartridgeLabel(0).jpeg())).size(), 3u);
}

}  // namespace
}  // namespace cartavo::platform
