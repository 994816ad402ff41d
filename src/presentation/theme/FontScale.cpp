#include "presentation/theme/FontScale.h"

#include <atomic>
#include <cmath>

namespace cartavo::presentation {

namespace {

std::atomic<double>& scaleValue() {
    static std::atomic<double> value{1.0};
    return value;
}

}  // namespace

qreal fontScale() noexcept {
    return scaleValue().load();
}

bool setFontScale(qreal scale) noexcept {
    if (!std::isfinite(scale) || scale < 0.5 || scale > 3.0) return false;
    scaleValue().store(scale);
    return true;
}

}  // namespace cartavo::presentation
