#include "presentation/adaptive/Adaptive.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "presentation/adaptive/DialogRoom.h"
#include "presentation/adaptive/PaneSplit.h"
#include "presentation/adaptive/TextLayouts.h"
#include "presentation/adaptive/WindowFoldBridge.h"
#include "presentation/navigation/ActionSlots.h"
#include "presentation/scaffold/TabLabels.h"

namespace cartavo::presentation {

Adaptive::Adaptive(QObject* parent) : QObject(parent) {
    observation_ = WindowFoldBridge::shared().observe([this] { Q_EMIT foldsChanged(); });
}

QVariantList Adaptive::folds() const {
    return fromFolds(WindowFoldBridge::shared().folds());
}

bool Adaptive::largeText() noexcept {
    return presentation::largeText(static_cast<float>(fontScale()));
}

qreal Adaptive::railItemWidth() noexcept {
    return RAIL_ITEM_WIDTH;
}
qreal Adaptive::actionWidth() noexcept {
    return ACTION_WIDTH;
}
qreal Adaptive::wordmarkHeight() noexcept {
    return WORDMARK_HEIGHT;
}

std::vector<Fold> Adaptive::toFolds(const QVariantList& folds) {
    std::vector<Fold> out;
    for (const QVariant& value : folds) {
        const QVariantMap fold = value.toMap();
        out.push_back({fold.value(QStringLiteral("left")).toFloat(),
                       fold.value(QStringLiteral("top")).toFloat(),
                       fold.value(QStringLiteral("right")).toFloat(),
                       fold.value(QStringLiteral("bottom")).toFloat(),
                       fold.value(QStringLiteral("isVertical")).toBool(),
                       fold.value(QStringLiteral("isSeparating")).toBool()});
    }
    return out;
}

QVariantList Adaptive::fromFolds(const std::vector<Fold>& folds) {
    QVariantList out;
    for (const Fold& fold : folds) {
        out << QVariantMap{{QStringLiteral("left"), fold.left},
                           {QStringLiteral("top"), fold.top},
                           {QStringLiteral("right"), fold.right},
                           {QStringLiteral("bottom"), fold.bottom},
                           {QStringLiteral("isVertical"), fold.isVertical},
                           {QStringLiteral("isSeparating"), fold.isSeparating}};
    }
    return out;
}

AppLayout Adaptive::appLayout(qreal width, const QVariantList& folds) const {
    return presentation::appLayout(static_cast<float>(width), toFolds(folds));
}

qreal Adaptive::secondPaneWidth(qreal total) const {
    return presentation::secondPaneWidth(static_cast<float>(total));
}

QVariant Adaptive::tabLabelSize(qreal widest, qreal available, qreal fontSize) const {
    const std::optional<float> size =
        presentation::tabLabelSize(static_cast<float>(widest), static_cast<float>(available), 1.0f,
                                   static_cast<float>(fontSize));
    return size ? QVariant(static_cast<qreal>(*size)) : QVariant();
}

int Adaptive::shownActions(qreal maxWidth, qreal titleWidth, bool hasBackButton, int count) const {
    return presentation::shownActions(
        static_cast<float>(maxWidth),
        reservedTitleWidth(static_cast<float>(titleWidth), hasBackButton), count);
}

qreal Adaptive::wordmarkWidth(qreal imageWidth, qreal imageHeight) const {
    return presentation::wordmarkWidth(static_cast<float>(imageWidth),
                                       static_cast<float>(imageHeight));
}

bool Adaptive::isInPane(const QVariant& priceInPane, const QVariant& scannedGameId) const {
    if (!priceInPane.isValid() || priceInPane.isNull() || !scannedGameId.isValid()
        || scannedGameId.isNull()) {
        return false;
    }
    return priceInPane.toLongLong() == scannedGameId.toLongLong();
}

qreal Adaptive::readableSidePadding(qreal maxWidth, qreal max) const {
    return presentation::readableSidePadding(static_cast<float>(maxWidth), static_cast<float>(max));
}

bool Adaptive::lowWindow(qreal height) const {
    return presentation::lowWindow(static_cast<float>(height), 1.0f);
}

bool Adaptive::dialogTitleFits(qreal containerHeight, qreal keyboard, qreal topInset) const {
    return presentation::dialogTitleFits(static_cast<float>(containerHeight),
                                         static_cast<float>(keyboard), static_cast<float>(topInset),
                                         1.0f, static_cast<float>(fontScale()));
}

qreal Adaptive::widestWordOf(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    // The pieces between line-break opportunities, without the spaces that end them.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end >= 0; end = breaks.toNextBoundary()) {
        if (end > start) {
            widest =
                std::max(widest, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
        }
        start = end;
    }
    return std::ceil(widest);
}

}  // namespace cartavo::presentation
