#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace cartavo::platform::readers {

/// A fixed set of threads that run the passes of readings. A thread started for each pass
/// would get one of glibc's many allocation arenas, and the freed images of past passes would
/// stay spread over them: the same few threads keep the process's memory from growing photo
/// after photo.
///
/// Inside the readers' module only. Thread contract: run may be called from any thread; tasks
/// run in the order given, as threads come free. A task must not wait for another task of
/// these threads. Ending waits for the tasks given to end.
class PassThreads {
public:
    /// A task's result to come. Like std::async's, it waits for its task when it ends untaken,
    /// so a task may use what its caller declared before it.
    template <typename T>
    class Pending {
    public:
        Pending() = default;
        explicit Pending(std::future<T> future) : future_(std::move(future)) {}
        Pending(Pending&&) noexcept = default;
        Pending& operator=(Pending&& other) noexcept {
            if (future_.valid()) future_.wait();
            future_ = std::move(other.future_);
            return *this;
        }
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;
        ~Pending() {
            if (future_.valid()) future_.wait();
        }

        [[nodiscard]] bool valid() const noexcept { return future_.valid(); }
        /// The result, once the task has ended; what it threw is thrown here.
        T get() { return future_.get(); }

    private:
        std::future<T> future_;
    };

    explicit PassThreads(std::size_t count);
    ~PassThreads();
    PassThreads(const PassThreads&) = delete;
    PassThreads& operator=(const PassThreads&) = delete;

    /// `task` run on one of the threads; its result, or what it threw, to come.
    template <typename Task>
    [[nodiscard]] auto run(Task task) -> Pending<decltype(task())> {
        auto packaged = std::make_shared<std::packaged_task<decltype(task())()>>(std::move(task));
        auto result = packaged->get_future();
        {
            const std::lock_guard lock(mutex_);
            queue_.emplace([packaged] { (*packaged)(); });
        }
        ready_.notify_one();
        return Pending<decltype(task())>(std::move(result));
    }

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::queue<std::function<void()>> queue_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace cartavo::platform::readers
