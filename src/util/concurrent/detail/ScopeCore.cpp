#include "util/concurrent/detail/ScopeCore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/AppLog.h"
#include "util/concurrent/Cancelled.h"

namespace cartavo::util::detail {
namespace {

thread_local const ScopeCore::Running* heldTop = nullptr;

void logFailure(const std::exception_ptr& failure) {
    AppLog::log("TaskScope", [&] { return "a task failed: " + describeFailure(failure); });
}

}  // namespace

void failWaitOnUiThread(const char* what) noexcept {
    std::fprintf(stderr, "%s: a wait on the UI thread for work that needs the UI thread\n", what);
    std::fflush(stderr);
    std::abort();
}

void ScopeCount::enter(const MainDispatcher* main) {
    std::lock_guard lock(mutex_);
    ++active_;
    if (main != nullptr) {
        ++onMain_;
        main_ = main;
    }
}

void ScopeCount::leave(bool onMain) noexcept {
    std::lock_guard lock(mutex_);
    --active_;
    if (onMain) --onMain_;
    changed_.notifyAll();
}

void ScopeCount::waitUntilAtMost(std::size_t running) {
    std::unique_lock lock(mutex_);
#ifndef NDEBUG
    // A task on the UI thread's dispatcher left alive here would wait for this very thread.
    if (onMain_ > running && main_->isMainThread()) failWaitOnUiThread("TaskScope");
#endif
    changed_.wait(
        lock, [&] { return active_ <= running; }, std::stop_token());
}

ScopeCore::ScopeCore(Dispatcher& dispatcher, Kind kind, FailureHandler onFailure,
                     const std::stop_token& parent)
    : dispatcher_(dispatcher), kind_(kind), onFailure_(std::move(onFailure)) {
    if (parent.stop_possible()) parentLink_.emplace(parent, ForwardStop{stop_});
}

bool ScopeCore::enter(const MainDispatcher* main) {
    if (stop_.stop_requested()) return false;
    count_->enter(main);
    return true;
}

void ScopeCore::takeFailure(const std::exception_ptr& failure, bool reportsFailure) noexcept {
    if (!failure) return;
    if (kind_ == Kind::Structured) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            if (!firstFailure_) {
                firstFailure_ = failure;
                first = true;
            }
        }
        if (first) stop_.request_stop();
    } else if (reportsFailure) {
        if (onFailure_) {
            onFailure_(failure);
        } else {
            logFailure(failure);
        }
    }
}

void ScopeCore::waitIdle() {
    count_->waitUntilAtMost(Running::heldHere(this));
}

std::exception_ptr ScopeCore::firstFailure() const {
    std::lock_guard lock(mutex_);
    return firstFailure_;
}

ScopeCore::Running::Running(const ScopeCore* scope) noexcept : scope_(scope), previous_(heldTop) {
    heldTop = this;
}

ScopeCore::Running::~Running() {
    heldTop = previous_;
}

std::size_t ScopeCore::Running::heldHere(const ScopeCore* scope) noexcept {
    std::size_t held = 0;
    for (const Running* frame = heldTop; frame != nullptr; frame = frame->previous_) {
        if (frame->scope_ == scope) ++held;
    }
    return held;
}

}  // namespace cartavo::util::detail
