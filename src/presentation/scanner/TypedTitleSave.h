#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "presentation/scanner/ScannerUiState.h"
#include "presentation/scanner/ScannerUseCases.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Job.h"
#include "util/concurrent/TaskScope.h"

namespace cartavo::presentation {

/// Stores the title the user typed for a photo no game was identified in, one at a time, and
/// hands its outcome to the GUI thread unless the user has left that title meanwhile.
///
/// Threads: every member on the GUI thread (the main dispatcher's). The save runs as a task of
/// the scope given, on its dispatcher; `afterSaving` runs there too, and `onEnd` on the GUI
/// thread. Leaving the title (`forget`) does not stop its save, so a confirmed title is stored;
/// only the scope's end does. A failed save ends in the app's own text (the detail goes to the
/// debug log, tag "Scanner") and gives the photo back for another try.
class TypedTitleSave {
public:
    /// How a save ended: the state to show next, and on a failure the photo it was given.
    struct Outcome {
        ScannerUiState next;
        bool failed = false;
        std::optional<PhotoBytes> photo;
    };
    using Save = decltype(ScannerUseCases::saveManualGame);
    /// The state after storing scan `id`; blocking.
    using AfterSaving = std::function<ScannerUiState(int64_t id)>;

    /// `scope` and `main` must outlive this object's tasks (declare the scope after it).
    TypedTitleSave(Save save, AfterSaving afterSaving, util::TaskScope& scope,
                   util::MainDispatcher& main);

    /// Starts storing `title` with `photo`; false, and nothing done, while an earlier title is
    /// being stored and has not been forgotten.
    bool start(std::string title, std::string platform, std::optional<PhotoBytes> photo,
               std::function<void(Outcome)> onEnd);
    /// The title being stored is no longer the user's concern: its `onEnd` never runs, and
    /// another may start.
    void forget();
    /// A title is being stored, and its outcome is awaited.
    [[nodiscard]] bool busy() const noexcept { return busy_; }

private:
    [[nodiscard]] Outcome store(const std::string& title, const std::string& platform,
                                std::optional<PhotoBytes> photo) const;

    Save save_;
    AfterSaving afterSaving_;
    util::TaskScope& scope_;
    util::MainDispatcher& main_;
    bool busy_ = false;  // the GUI thread's
    util::Job saving_;
};

}  // namespace cartavo::presentation
