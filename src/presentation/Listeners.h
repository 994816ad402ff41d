#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cartavo::presentation {

/// The observers of one main-thread object: each is called, on the thread that made the change,
/// after every change. An observer may end its own or another's observation while it runs; one
/// added while others run is first called at the next change. Not thread-safe: one thread only.
class Listeners {
public:
    /// Ends its observation when destroyed or reset; may outlive the Listeners.
    class Observation {
    public:
        Observation() = default;
        Observation(Observation&&) noexcept = default;
        Observation& operator=(Observation&& other) noexcept {
            if (this != &other) {
                reset();
                entry_ = std::move(other.entry_);
            }
            return *this;
        }
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;
        ~Observation() { reset(); }

        void reset() noexcept {
            if (entry_) *std::exchange(entry_, nullptr) = nullptr;
        }

    private:
        friend class Listeners;
        explicit Observation(std::shared_ptr<std::function<void()>> entry)
            : entry_(std::move(entry)) {}
        std::shared_ptr<std::function<void()>> entry_;
    };

    [[nodiscard]] Observation add(std::function<void()> observer) {
        auto entry = std::make_shared<std::function<void()>>(std::move(observer));
        entries_.push_back(entry);
        return Observation(std::move(entry));
    }

    void notify() {
        std::erase_if(entries_, [](const auto& entry) { return !*entry; });
        const auto calling = entries_;
        for (const auto& entry : calling) {
            if (!*entry) continue;
            // Copied: the observer may end its own observation while it runs.
            const std::function<void()> observer = *entry;
            observer();
        }
    }

private:
    std::vector<std::shared_ptr<std::function<void()>>> entries_;
};

}  // namespace cartavo::presentation
