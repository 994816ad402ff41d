#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "util/concurrent/Dispatcher.h"

namespace cartavo::presentation {

/// How a view model's tasks hand their results back: work posted here runs on the UI thread,
/// in posting order, only while the owner lives; once the owner has destroyed it, work still
/// queued is dropped unrun. Declare it in the view model before the TaskScope whose tasks post.
///
/// Threads: post() from any thread; make and destroy it on the UI thread.
class MainDelivery {
public:
    explicit MainDelivery(util::MainDispatcher& main)
        : main_(main), alive_(std::make_shared<bool>(true)) {}
    ~MainDelivery() { stop(); }
    MainDelivery(const MainDelivery&) = delete;
    MainDelivery& operator=(const MainDelivery&) = delete;

    void post(std::function<void()> work) const {
        // The flag is read and written on the UI thread only.
        main_.post([alive = alive_, work = std::move(work)] {
            if (*alive) work();
        });
    }

    /// From now on nothing posted runs, queued work included.
    void stop() noexcept { *alive_ = false; }

    [[nodiscard]] util::MainDispatcher& dispatcher() const noexcept { return main_; }

private:
    util::MainDispatcher& main_;
    std::shared_ptr<bool> alive_;
};

}  // namespace cartavo::presentation
