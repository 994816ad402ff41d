#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "presentation/theme/ColorScheme.h"
#include "presentation/theme/Typography.h"

namespace cartavo::presentation {

/// The app's theme, a QML singleton that every screen and component draws with:
/// `Theme.colors.<role>` (the 48 Material Design 3 colour roles of the light or the dark scheme),
/// `Theme.type.<style>` (the type scale), `Theme.shapes.<size>` (corner radii), and `Theme.dark`,
/// which chooses the scheme. The root screen sets `dark` from the saved appearance and the
/// system's; nothing else does. One per QML engine, on the GUI thread.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(cartavo::presentation::ColorScheme colors READ colors NOTIFY darkChanged)
    Q_PROPERTY(cartavo::presentation::Typography type READ type CONSTANT)
    Q_PROPERTY(cartavo::presentation::Shapes shapes READ shapes CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);

    [[nodiscard]] bool dark() const noexcept { return dark_; }
    void setDark(bool dark);
    [[nodiscard]] const ColorScheme& colors() const noexcept;
    [[nodiscard]] const Typography& type() const noexcept;
    [[nodiscard]] Shapes shapes() const noexcept { return {}; }

Q_SIGNALS:
    void darkChanged();

private:
    bool dark_ = false;
};

}  // namespace cartavo::presentation
