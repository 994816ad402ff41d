#pragma once

#include <functional>

namespace cartavo::util {

/// Where work runs: a pool of threads, or the UI thread. Thread contract: post() may be called
/// from any thread, never blocks for long and never runs `work` on the calling thread before it
/// returns. Work must not throw (an exception that escapes it ends the process); the kit's task
/// runner catches failures itself.
class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    virtual void post(std::function<void()> work) = 0;
};

/// The UI thread's dispatcher: posted work runs on the UI thread in posting order. The desktop
/// implementation posts into the Qt event loop; tests use ManualMainDispatcher and drain it.
/// Nothing may block the UI thread on a worker's behalf: a view model launches blocking work
/// into its TaskScope and hands the results back here as tasks of that scope
/// (`scope.launch(main, ...)`), which never run once the scope has ended. A bare post() has no
/// such tie: what it captures must outlive it.
class MainDispatcher : public Dispatcher {
public:
    /// Whether the calling thread is the UI thread.
    [[nodiscard]] virtual bool isMainThread() const = 0;
};

}  // namespace cartavo::util
