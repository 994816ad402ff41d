#include "presentation/adaptive/WindowFoldBridge.h"

namespace cartavo::presentation {

WindowFoldBridge& WindowFoldBridge::shared() {
    static WindowFoldBridge bridge;
    return bridge;
}

void WindowFoldBridge::setFold(double left, double top, double right, double bottom, bool vertical,
                               bool separating) {
    replace({Fold{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                  static_cast<float>(bottom), vertical, separating}});
}

void WindowFoldBridge::clearFold() {
    replace({});
}

void WindowFoldBridge::replace(std::vector<Fold> folds) {
    if (folds == folds_) return;
    folds_ = std::move(folds);
    listeners_.notify();
}

}  // namespace cartavo::presentation
