// TintedIcon in a shown window: the pixels it makes and what the window shows of them.
#include "presentation/images/TintedIcon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>

#include "util/AppLog.h"

namespace cartavo::presentation {
namespace {

// A 10x10 drawing whose left or right half is filled in green: the tint must replace the green.
QByteArray halfSvg(bool left) {
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" )"
                      R"(viewBox="0 0 10 10"><rect x=")")
           + (left ? "0" : "5") + R"(" y="0" width="5" height="10" fill="#00ff00"/></svg>)";
}

struct IconWindow {
    IconWindow() {
        EXPECT_TRUE(dir.isValid());
        write("left.svg", halfSvg(true));
        write("right.svg", halfSvg(false));
        write("broken.svg", "<svg this is not");
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import Cartavo\nTintedIcon {}", QUrl());
        icon.reset(qobject_cast<TintedIcon*>(component.create()));
        if (!icon) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        window.setColor(Qt::white);
        window.resize(120, 80);
        icon->setParentItem(window.contentItem());
        icon->setSize({40, 40});
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    [[nodiscard]] QUrl file(const QString& name) const {
        return QUrl::fromLocalFile(dir.filePath(name));
    }
    // Polishes and renders the window, so the icon's image is current; what the window shows.
    QImage shown() { return window.grabWindow().convertToFormat(QImage::Format_ARGB32); }
    // The icon's own pixels, unpremultiplied.
    [[nodiscard]] QImage pixels() const {
        return icon->image().convertToFormat(QImage::Format_ARGB32);
    }

    QTemporaryDir dir;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<TintedIcon> icon;
};

std::string describe(QRgb pixel) {
    return QColor::fromRgba(pixel).name(QColor::HexArgb).toStdString();
}

TEST(TintedIconTest, InksTheShapeInTheColourAndLeavesTheRestClear) {
    struct Case {
        const char* name;
        QSizeF size;
        QSize pixels;   // the drawing fitted into the item, keeping its square aspect
        QPoint origin;  // where the window shows it
    };
    const Case cases[] = {
        {"square", {40, 40}, {40, 40}, {0, 0}},
        {"wide item centres the drawing", {80, 40}, {40, 40}, {20, 0}},
        {"tall item centres the drawing", {20, 60}, {20, 20}, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconWindow w;
        ASSERT_NE(w.icon, nullptr);
        w.icon->setSize(c.size);
        w.icon->setColor(QColor(200, 30, 60));
        w.icon->setSource(w.file("left.svg"));
        const QImage shown = w.shown();
        const QImage pixels = w.pixels();
        ASSERT_EQ(pixels.size(), c.pixels);

        const int half = c.pixels.width() / 2;
        for (const QPoint at : {QPoint(1, 1), QPoint(half - 2, c.pixels.height() - 2)}) {
            EXPECT_EQ(pixels.pixel(at), qRgba(200, 30, 60, 255)) << describe(pixels.pixel(at));
            EXPECT_EQ(shown.pixel(at + c.origin), qRgb(200, 30, 60))
                << describe(shown.pixel(at + c.origin));
        }
        for (const QPoint at : {QPoint(half + 1, 1), QPoint(c.pixels.width() - 1, half)}) {
            EXPECT_EQ(qAlpha(pixels.pixel(at)), 0) << describe(pixels.pixel(at));
            EXPECT_EQ(shown.pixel(at + c.origin), qRgb(255, 255, 255));
        }
        // Nothing outside the drawing's square.
        const QPoint beyond = c.origin + QPoint(c.pixels.width() + 1, c.pixels.height() + 1);
        if (beyond.x() < shown.width() && beyond.y() < shown.height()) {
            EXPECT_EQ(shown.pixel(beyond), qRgb(255, 255, 255));
        }
    }
}

// A translucent colour keeps the shape's alpha and mixes with the drawing's own colour, as
// ColorOverlay did; an opaque one replaces it whatever the drawing's colour.
TEST(TintedIconTest, ATranslucentColourMixesWithTheDrawingsColour) {
    IconWindow w;
    ASSERT_NE(w.icon, nullptr);
    w.icon->setColor(QColor(255, 0, 0, 128));
    w.icon->setSource(w.file("left.svg"));
    w.shown();
    const QRgb inked = w.pixels().pixel(5, 5);
    EXPECT_EQ(qAlpha(inked), 255) << describe(inked);
    EXPECT_NEAR(qRed(inked), 128, 2) << describe(inked);
    EXPECT_NEAR(qGreen(inked), 127, 2) << describe(inked);
    EXPECT_EQ(qBlue(inked), 0) << describe(inked);
}

TEST(TintedIconTest, FollowsItsColourSizeAndSource) {
    IconWindow w;
    ASSERT_NE(w.icon, nullptr);
    w.icon->setColor(Qt::black);
    w.icon->setSource(w.file("left.svg"));
    w.shown();
    ASSERT_EQ(w.pixels().pixel(2, 2), qRgba(0, 0, 0, 255));

    w.icon->setColor(QColor(0, 0, 255));
    QImage shown = w.shown();
    EXPECT_EQ(w.pixels().pixel(2, 2), qRgba(0, 0, 255, 255));
    EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 0, 255));

    w.icon->setSize({24, 24});
    shown = w.shown();
    EXPECT_EQ(w.pixels().size(), QSize(24, 24));
    EXPECT_EQ(shown.pixel(10, 20), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(30, 10), qRgb(255, 255, 255)) << "the old, larger drawing is gone";

    w.icon->setSource(w.file("right.svg"));
    shown = w.shown();
    EXPECT_EQ(qAlpha(w.pixels().pixel(2, 2)), 0);
    EXPECT_EQ(w.pixels().pixel(20, 2), qRgba(0, 0, 255, 255));
    EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(20, 2), qRgb(0, 0, 255));
}

// The app's own icons are named by qrc: urls, and a ":/" path names the same file.
TEST(TintedIconTest, ReadsTheAppsResources) {
    for (const char* source : {"qrc:/qt/qml/Cartavo/images/drawable/ic_check.svg",
                               ":/qt/qml/Cartavo/images/drawable/ic_check.svg"}) {
        SCOPED_TRACE(source);
        IconWindow w;
        ASSERT_NE(w.icon, nullptr);
        w.icon->setSize({48, 48});
        w.icon->setColor(QColor(10, 120, 40));
        w.icon->setSource(QUrl(QString::fromLatin1(source)));
        w.shown();
        const QImage pixels = w.pixels();
        ASSERT_EQ(pixels.size(), QSize(48, 48));
        int inked = 0;
        int solid = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb p = pixels.pixel(x, y);
                inked += qAlpha(p) > 0;
                // The edges' partial alpha rounds their colour; solid ink is exact.
                if (qAlpha(p) < 255) continue;
                ++solid;
                EXPECT_EQ(p, qRgba(10, 120, 40, 255)) << x << "," << y << " " << describe(p);
            }
        }
        EXPECT_GT(solid, 48);
        EXPECT_LT(inked, 48 * 48 * 9 / 10);
    }
}

TEST(TintedIconTest, ASourceItCannotReadDrawsNothingAndIsLoggedOnce) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {{"missing", "missing.svg"}, {"not an SVG", "broken.svg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconWindow w;
        ASSERT_NE(w.icon, nullptr);
        w.icon->setSource(w.file("left.svg"));
        w.shown();
        ASSERT_FALSE(w.icon->image().isNull());

        util::AppLog::Capture log;
        w.icon->setSource(w.file(QString::fromLatin1(c.file)));
        QImage shown = w.shown();
        EXPECT_TRUE(w.icon->image().isNull());
        EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255));
        w.icon->setSize({30, 30});
        w.icon->setColor(Qt::red);
        shown = w.shown();
        EXPECT_TRUE(w.icon->image().isNull());
        EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255));

        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].rfind("[TintedIcon] ", 0), 0U) << lines[0];
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
    }
}

TEST(TintedIconTest, AnEmptySourceOrSizeDrawsNothingAndLogsNothing) {
    IconWindow w;
    ASSERT_NE(w.icon, nullptr);
    util::AppLog::Capture log;
    w.shown();
    EXPECT_TRUE(w.icon->image().isNull());

    w.icon->setSource(w.file("left.svg"));
    w.icon->setSize({0, 0});
    w.shown();
    EXPECT_TRUE(w.icon->image().isNull());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace cartavo::presentation
