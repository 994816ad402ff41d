#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFont>
#include <QObject>

namespace cartavo::presentation {

/// One style of the type scale: the font (family, size in px, weight, letter spacing in px) and
/// the line height in px, for `Text { font: style.font; lineHeight: style.lineHeight;
/// lineHeightMode: Text.FixedHeight }` (ThemeText does this).
class TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT)

public:
    QFont font;
    qreal lineHeight = 0;

    bool operator==(const TextStyle&) const = default;
};

/// The fifteen styles of the Material Design 3 type scale with the design system's default sizes,
/// weights and tracking, in Roboto (another sans-serif where it is missing).
class Typography {
    Q_GADGET
    QML_VALUE_TYPE(typography)
    Q_PROPERTY(cartavo::presentation::TextStyle displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(cartavo::presentation::TextStyle labelSmall MEMBER labelSmall CONSTANT)

public:
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
};

/// The type scale, made on first use (on the GUI thread: fonts need the application).
[[nodiscard]] const Typography& defaultTypography();

/// The corner radii of the shape scale in px: the design system's defaults.
class Shapes {
    Q_GADGET
    QML_VALUE_TYPE(shapes)
    Q_PROPERTY(qreal extraSmall MEMBER extraSmall CONSTANT)
    Q_PROPERTY(qreal small MEMBER small CONSTANT)
    Q_PROPERTY(qreal medium MEMBER medium CONSTANT)
    Q_PROPERTY(qreal large MEMBER large CONSTANT)
    Q_PROPERTY(qreal extraLarge MEMBER extraLarge CONSTANT)

public:
    qreal extraSmall = 4;
    qreal small = 8;
    qreal medium = 12;
    qreal large = 16;
    qreal extraLarge = 28;
};

}  // namespace cartavo::presentation
