#include "presentation/adaptive/Intrinsic.h"

#include <QFont>
#include <QQmlEngine>

#include "presentation/adaptive/Adaptive.h"

namespace cartavo::presentation {

void Intrinsic::setMinWidth(qreal width) {
    if (width == minWidth_) return;
    minWidth_ = width;
    Q_EMIT minWidthChanged();
}

Intrinsic* Intrinsic::reported(QQuickItem& item) {
    return qobject_cast<Intrinsic*>(qmlAttachedPropertiesObject<Intrinsic>(&item, false));
}

qreal Intrinsic::of(QQuickItem& item) {
    if (const Intrinsic* attached = reported(item); attached && attached->minWidth() >= 0) {
        return attached->minWidth();
    }
    const QVariant text = item.property("text");
    const QVariant font = item.property("font");
    // Text.NoWrap is 0: a text that does not wrap is as wide as its line.
    if (text.typeId() == QMetaType::QString && font.typeId() == QMetaType::QFont
        && item.property("wrapMode").toInt() != 0) {
        return Adaptive::widestWordOf(text.toString(), font.value<QFont>())
               + item.property("leftPadding").toReal() + item.property("rightPadding").toReal();
    }
    return item.implicitWidth();
}

}  // namespace cartavo::presentation
