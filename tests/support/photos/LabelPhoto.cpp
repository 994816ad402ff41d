#include "support/photos/LabelPhoto.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QTransform>

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace cartavo::testing {
namespace {

constexpr int QUIET_ZONE_MODULES = 11;

void drawBarcode(QPainter& painter, const PrintedBarcode& b, const QColor& ink) {
    const std::string modules = barcodeModules(b.symbology, b.digits);
    const int quiet = QUIET_ZONE_MODULES * b.modulePx;
    const int width = static_cast<int>(modules.size()) * b.modulePx;
    painter.fillRect(b.x - quiet, b.y - b.modulePx * 4, width + 2 * quiet,
                     b.barHeight + b.modulePx * 8, Qt::white);
    for (size_t i = 0; i < modules.size(); ++i) {
        if (modules[i] == '1') {
            painter.fillRect(b.x + static_cast<int>(i) * b.modulePx, b.y, b.modulePx, b.barHeight,
                             ink);
        }
    }
}

// One pass of a box blur along rows (or columns) of an RGB32 image, edges clamped.
QImage boxBlurPass(const QImage& in, int radius, bool alongRows) {
    QImage out(in.size(), QImage::Format_RGB32);
    const int w = in.width();
    const int h = in.height();
    const int lines = alongRows ? h : w;
    const int length = alongRows ? w : h;
    auto at = [&](const QImage& img, int line, int i) -> const QRgb& {
        return alongRows ? reinterpret_cast<const QRgb*>(img.constScanLine(line))[i]
                         : reinterpret_cast<const QRgb*>(img.constScanLine(i))[line];
    };
    for (int line = 0; line < lines; ++line) {
        int sums[3] = {0, 0, 0};
        auto add = [&](int i, int sign) {
            const QRgb p = at(in, line, std::clamp(i, 0, length - 1));
            sums[0] += sign * qRed(p);
            sums[1] += sign * qGreen(p);
            sums[2] += sign * qBlue(p);
        };
        for (int i = -radius; i <= radius; ++i) add(i, 1);
        const int n = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            const QRgb value = qRgb(sums[0] / n, sums[1] / n, sums[2] / n);
            if (alongRows) {
                reinterpret_cast<QRgb*>(out.scanLine(line))[i] = value;
            } else {
                reinterpret_cast<QRgb*>(out.scanLine(i))[line] = value;
            }
            add(i + radius + 1, 1);
            add(i - radius, -1);
        }
    }
    return out;
}

}  // namespace

QImage LabelPhoto::render() const {
    const QColor paperColour = QColor::fromRgb(paper);
    const QColor inkColour = QColor::fromRgb(ink);
    QImage label(width, height, QImage::Format_RGB32);
    label.fill(paperColour);
    {
        QPainter painter(&label);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(inkColour);
        for (const auto& t : texts) {
            QFont font("DejaVu Sans");
            font.setPixelSize(t.pixelSize);
            font.setBold(t.bold);
            painter.setFont(font);
            painter.drawText(t.x, t.y + painter.fontMetrics().ascent(),
                             QString::fromStdString(t.text));
        }
        for (const auto& b : barcodes) drawBarcode(painter, b, inkColour);
    }
    QImage photo = label;
    if (rotationDegrees != 0) {
        const QTransform turn = QTransform().rotate(rotationDegrees);
        const QRect bounds = turn.mapRect(QRectF(label.rect())).toAlignedRect();
        photo = QImage(bounds.size(), QImage::Format_RGB32);
        photo.fill(paperColour);
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(photo.width() / 2.0, photo.height() / 2.0);
        painter.rotate(rotationDegrees);
        painter.drawImage(QPointF(-label.width() / 2.0, -label.height() / 2.0), label);
    }
    for (int pass = 0; blurRadius > 0 && pass < 3; ++pass) {
        photo = boxBlurPass(boxBlurPass(photo, blurRadius, true), blurRadius, false);
    }
    return photo;
}

std::vector<uint8_t> LabelPhoto::jpeg() const {
    return jpegOf(render(), jpegQuality);
}

std::vector<uint8_t> LabelPhoto::png() const {
    return encoded(render(), "PNG");
}

std::vector<uint8_t> jpegOf(const QImage& image, int quality) {
    // TurboJPEG rather than Qt's writer, which converts the pixels on Qt's thread pool first:
    // ThreadSanitizer cannot see Qt's own locks and would report those threads.
    if (image.format() != QImage::Format_RGB32) throw std::invalid_argument("not RGB32");
    const std::unique_ptr<void, int (*)(void*)> handle(tjInitCompress(), tjDestroy);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (!handle
        || tjCompress2(handle.get(), image.constBits(), image.width(),
                       static_cast<int>(image.bytesPerLine()), image.height(), TJPF_BGRX, &out,
                       &size, TJSAMP_420, quality, 0)
               != 0) {
        tjFree(out);
        throw std::runtime_error("cannot encode as JPEG");
    }
    std::vector<uint8_t> jpeg(out, out + size);
    tjFree(out);
    return jpeg;
}

std::vector<uint8_t> encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) {
        throw std::runtime_error(std::string("cannot encode as ") + format);
    }
    return {bytes.begin(), bytes.end()};
}

}  // namespace cartavo::testing
