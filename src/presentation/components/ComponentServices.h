#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "domain/repository/LocalFile.h"
#include "domain/usecase/FindCoverImageUseCase.h"
#include "presentation/components/HapticFeedback.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/TimeSource.h"

class QQmlEngine;

namespace cartavo::presentation {

/// What the shared components reach of the rest of the app, one set per QML engine: the UI
/// thread's dispatcher, the time that quiet periods are measured in, the process's cover look-up,
/// how a path becomes a LocalFile, and the device's haptic feedback. The composition root installs
/// it on its engine before any window exists; tests install theirs. A piece left out works
/// without it: no cover look-up shows the placeholder, no file maker refuses picked files, no
/// haptics plays nothing.
///
/// Threads: installed and read on the GUI thread. The objects it points to belong to the caller
/// and must outlive the engine.
class ComponentServices : public QObject {
    Q_OBJECT

public:
    /// Makes a LocalFile for a path; nothing is touched on disk.
    using LocalFileMaker = std::function<std::shared_ptr<domain::LocalFile>(const std::string&)>;

    struct Parts {
        /// Without one, a Qt main dispatcher of the services' own.
        util::MainDispatcher* main = nullptr;
        /// Without one, the system's time.
        const util::TimeSource* time = nullptr;
        domain::FindCoverImageUseCase* covers = nullptr;
        LocalFileMaker localFiles;
        HapticFeedback* haptics = nullptr;
    };

    /// Gives `engine` these services, replacing any installed before (objects already made keep
    /// what they took).
    static void install(QQmlEngine& engine, Parts parts);
    /// The services of `engine`; a default set (see Parts) when none were installed or when there
    /// is no engine.
    [[nodiscard]] static ComponentServices& of(QQmlEngine* engine);

    [[nodiscard]] util::MainDispatcher& main() const { return *main_; }
    [[nodiscard]] const util::TimeSource& time() const { return *time_; }
    [[nodiscard]] domain::FindCoverImageUseCase* covers() const noexcept { return parts_.covers; }
    [[nodiscard]] const LocalFileMaker& localFiles() const noexcept { return parts_.localFiles; }
    [[nodiscard]] HapticFeedback* haptics() const noexcept { return parts_.haptics; }

private:
    ComponentServices(Parts parts, QObject* parent);

    Parts parts_;
    std::unique_ptr<util::MainDispatcher> ownMain_;
    util::MainDispatcher* main_;
    const util::TimeSource* time_;
};

}  // namespace cartavo::presentation
