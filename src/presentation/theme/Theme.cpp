#include "presentation/theme/Theme.h"

namespace cartavo::presentation {

Theme::Theme(QObject* parent) : QObject(parent) {}

void Theme::setDark(bool dark) {
    if (dark_ == dark) return;
    dark_ = dark;
    Q_EMIT darkChanged();
}

const ColorScheme& Theme::colors() const noexcept {
    return dark_ ? darkColorScheme() : lightColorScheme();
}

const Typography& Theme::type() const noexcept {
    return defaultTypography();
}

}  // namespace cartavo::presentation
