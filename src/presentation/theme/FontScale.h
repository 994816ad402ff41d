#pragma once

#include <QtGlobal>

namespace cartavo::presentation {

/// The user's text-size factor for the whole process, 1 unless the host set another (the
/// desktop has no such setting; `--font-scale` tries the layouts for large text). Set it before
/// the first QML engine exists: the type scale is fixed when first read. Any thread.
[[nodiscard]] qreal fontScale() noexcept;
/// Takes a factor from 0.5 to 3; anything else leaves the scale as it was and returns false.
bool setFontScale(qreal scale) noexcept;

}  // namespace cartavo::presentation
