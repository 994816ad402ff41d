#pragma once

#include <functional>
#include <memory>
#include <string>

#include "domain/repository/LocalFile.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "presentation/components/HapticFeedback.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/TimeSource.h"

namespace cartavo::presentation {

/// What the shared components reach of the rest of the app, provided to an engine's
/// ScreenRegistry: the UI thread's dispatcher, the time that quiet periods are measured in, the
/// process's cover look-up, how a path becomes a LocalFile, and the device's haptic feedback. The
/// composition root provides it before any window exists; tests provide theirs. A piece left out
/// works without it: no dispatcher is the process's Qt main dispatcher, no time the system's, no
/// cover look-up shows the placeholder, no file maker refuses picked files, no haptics plays
/// nothing.
///
/// The objects it points to belong to the caller and must outlive whatever took them.
struct ComponentServices {
    /// Makes a LocalFile for a path; nothing is touched on disk.
    using LocalFileMaker = std::function<std::shared_ptr<domain::LocalFile>(const std::string&)>;

    util::MainDispatcher* main = nullptr;
    const util::TimeSource* time = nullptr;
    domain::FindCoverImageUseCase* covers = nullptr;
    LocalFileMaker localFiles;
    HapticFeedback* haptics = nullptr;

    /// `main`, or without one the process's Qt main dispatcher (made on the GUI thread by the
    /// first call, kept for the process).
    [[nodiscard]] util::MainDispatcher& mainDispatcher() const;
    /// `time`, or without one the system's.
    [[nodiscard]] const util::TimeSource& timeSource() const;
};

}  // namespace cartavo::presentation
