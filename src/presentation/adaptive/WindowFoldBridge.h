#pragma once

#include <vector>

#include "presentation/Listeners.h"
#include "presentation/adaptive/AppLayout.h"

namespace cartavo::presentation {

/// The hinge regions of the window, as the host reports them: at most one fold, empty at start.
/// The host calls it (on a device that has a hinge; here from its `--fold` option); the scaffold
/// reads `folds` and follows each change.
///
/// Main thread only; observers are called on it synchronously after every change.
class WindowFoldBridge {
public:
    /// The one bridge of the process.
    [[nodiscard]] static WindowFoldBridge& shared();

    WindowFoldBridge() = default;
    WindowFoldBridge(const WindowFoldBridge&) = delete;
    WindowFoldBridge& operator=(const WindowFoldBridge&) = delete;

    /// Replaces the folds by one region, in window pixels (narrowed to single precision).
    void setFold(double left, double top, double right, double bottom, bool vertical,
                 bool separating);
    void clearFold();

    [[nodiscard]] const std::vector<Fold>& folds() const noexcept { return folds_; }
    [[nodiscard]] Listeners::Observation observe(std::function<void()> onChange) {
        return listeners_.add(std::move(onChange));
    }

private:
    void replace(std::vector<Fold> folds);

    std::vector<Fold> folds_;
    Listeners listeners_;
};

}  // namespace cartavo::presentation
