#include "presentation/images/TintedIcon.h"

#include <QImageReader>
#include <QPainter>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>
#include <string>

#include "util/AppLog.h"

namespace cartavo::presentation {
namespace {

// Where QImageReader finds the file of `url`, or empty for a url it cannot read. ":/..." is
// taken as given: resolved against the QML file's url it would name a file beside it.
QString filePath(const QUrl& url, const QQmlContext* context) {
    if (url.scheme().isEmpty() && url.path().startsWith(QStringLiteral(":/"))) return url.path();
    const QUrl resolved = context != nullptr ? context->resolvedUrl(url) : url;
    if (resolved.scheme() == QStringLiteral("qrc")) return QStringLiteral(":") + resolved.path();
    if (resolved.isLocalFile()) return resolved.toLocalFile();
    return {};
}

}  // namespace

TintedIcon::TintedIcon(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void TintedIcon::setSource(const QUrl& source) {
    if (source == source_) return;
    source_ = source;
    failureLogged_ = false;
    Q_EMIT sourceChanged();
    polish();
}

void TintedIcon::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    Q_EMIT colorChanged();
    polish();
}

qreal TintedIcon::devicePixelRatio() const {
    return window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
}

void TintedIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) polish();
}

void TintedIcon::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) polish();
}

void TintedIcon::readShape(QSize pixels) {
    shapeSource_ = source_;
    shapePixels_ = pixels;
    shape_ = {};
    QImageReader reader(filePath(source_, qmlContext(this)));
    const QSize natural = reader.size();
    const QSize fitted = natural.isEmpty() ? pixels : natural.scaled(pixels, Qt::KeepAspectRatio);
    if (!fitted.isEmpty()) {
        reader.setScaledSize(fitted);
        shape_ = reader.read();
    }
    if (shape_.isNull()) {
        if (!failureLogged_) {
            failureLogged_ = true;
            util::AppLog::log("TintedIcon", [&] {
                return "cannot draw " + source_.toString().toStdString() + ": "
                       + reader.errorString().toStdString();
            });
        }
        return;
    }
    shape_.convertTo(QImage::Format_ARGB32_Premultiplied);
}

void TintedIcon::updatePolish() {
    const qreal ratio = devicePixelRatio();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    QImage next;
    if (!source_.isEmpty() && !pixels.isEmpty()) {
        if (source_ != shapeSource_ || pixels != shapePixels_) readShape(pixels);
        if (!shape_.isNull()) {
            next = shape_.copy();
            // SourceAtop keeps each pixel's alpha and puts the colour over it: an opaque colour
            // replaces the drawing's, a translucent one mixes with it as ColorOverlay does.
            QPainter painter(&next);
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter.fillRect(next.rect(), color_);
            painter.end();
            next.setDevicePixelRatio(ratio);
        }
    }
    image_ = std::move(next);
    imageChanged_ = true;
    update();
}

QSGNode* TintedIcon::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
    auto* node = static_cast<QSGImageNode*>(old);
    // A new image gets a new node, which owns its texture.
    if (imageChanged_ || image_.isNull()) {
        delete node;
        node = nullptr;
        imageChanged_ = false;
    }
    if (image_.isNull() || window() == nullptr) return nullptr;
    if (node == nullptr) {
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(image_));
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // Stretched over the item's fractional size, as Image shows a drawing of a whole size.
    const QSizeF shown = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
    node->setRect(
        QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
    return node;
}

}  // namespace cartavo::presentation
