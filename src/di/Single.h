#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace cartavo::di {

/// Raised when something asks for a binding that nothing has bound.
class UnboundError : public std::logic_error {
public:
    explicit UnboundError(const std::string& name)
        : std::logic_error("nothing is bound as " + name) {}
};

/// One object for the whole process, found under the type T and built by its builder the first
/// time it is asked for; every later request gets the same object, until the Single is destroyed.
///
/// Threads: `get` may be called from any thread; concurrent first requests build once, the others
/// wait for that build. A builder that fails passes its failure to the requester and builds
/// nothing; the next request tries again. A builder may ask other Singles for their objects, never
/// its own (that would wait for itself). `bind` belongs to the set-up, before the first request.
template <class T>
class Single {
public:
    using Builder = std::function<std::shared_ptr<T>()>;

    explicit Single(std::string name, Builder builder = {})
        : name_(std::move(name)), builder_(std::move(builder)) {}
    Single(const Single&) = delete;
    Single& operator=(const Single&) = delete;

    void bind(Builder builder) {
        const std::lock_guard lock(mutex_);
        builder_ = std::move(builder);
    }
    [[nodiscard]] bool isBound() const {
        const std::lock_guard lock(mutex_);
        return static_cast<bool>(builder_) || ready_.load(std::memory_order_acquire) != nullptr;
    }
    [[nodiscard]] bool isBuilt() const noexcept {
        return ready_.load(std::memory_order_acquire) != nullptr;
    }

    T& get() {
        if (T* ready = ready_.load(std::memory_order_acquire)) return *ready;
        const std::lock_guard lock(mutex_);
        if (T* ready = ready_.load(std::memory_order_relaxed)) return *ready;
        if (!builder_) throw UnboundError(name_);
        std::shared_ptr<T> built = builder_();
        if (!built) throw UnboundError(name_);
        value_ = std::move(built);
        ready_.store(value_.get(), std::memory_order_release);
        return *value_;
    }

private:
    const std::string name_;
    mutable std::mutex mutex_;
    Builder builder_;
    std::shared_ptr<T> value_;
    std::atomic<T*> ready_{nullptr};
};

}  // namespace cartavo::di
