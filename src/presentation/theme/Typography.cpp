#include "presentation/theme/Typography.h"

#include <cmath>

#include "presentation/theme/FontScale.h"

namespace cartavo::presentation {
namespace {

TextStyle style(int size, int lineHeight, QFont::Weight weight, qreal tracking) {
    QFont font(QStringLiteral("Roboto"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(std::lround(size * fontScale())));
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return {.font = font, .lineHeight = std::round(lineHeight * fontScale())};
}

}  // namespace

const Typography& defaultTypography() {
    static const Typography typography{
        .displayLarge = style(57, 64, QFont::Normal, -0.25),
        .displayMedium = style(45, 52, QFont::Normal, 0),
        .displaySmall = style(36, 44, QFont::Normal, 0),
        .headlineLarge = style(32, 40, QFont::Normal, 0),
        .headlineMedium = style(28, 36, QFont::Normal, 0),
        .headlineSmall = style(24, 32, QFont::Normal, 0),
        .titleLarge = style(22, 28, QFont::Normal, 0),
        .titleMedium = style(16, 24, QFont::Medium, 0.15),
        .titleSmall = style(14, 20, QFont::Medium, 0.1),
        .bodyLarge = style(16, 24, QFont::Normal, 0.5),
        .bodyMedium = style(14, 20, QFont::Normal, 0.25),
        .bodySmall = style(12, 16, QFont::Normal, 0.4),
        .labelLarge = style(14, 20, QFont::Medium, 0.1),
        .labelMedium = style(12, 16, QFont::Medium, 0.5),
        .labelSmall = style(11, 16, QFont::Medium, 0.5),
    };
    return typography;
}

}  // namespace cartavo::presentation
