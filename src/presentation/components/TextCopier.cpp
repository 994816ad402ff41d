#include "presentation/components/TextCopier.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cartavo::presentation {

void TextCopier::copy(const QString& text) const {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace cartavo::presentation
