#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cartavo::testing {

/// What a test did not set up: a fake refuses the call instead of inventing an answer.
class UnexpectedCall : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The calls a fake received, by operation name, with hooks a test can run at the start of an
/// operation: throw from one to make the operation fail, block in one (on a kit wait, so that
/// cancellation and virtual time reach it) to hold the operation where it is.
///
/// Thread contract: every member may be called from any thread; hooks run on the calling thread
/// of the operation, outside the log's lock.
class CallLog {
public:
    /// Records the operation, then runs its hook, if any.
    void enter(std::string_view operation);
    /// Runs `hook` at the start of every later call of `operation` (replacing an earlier hook).
    void before(std::string operation, std::function<void()> hook);
    /// The hook throws `message` as a std::runtime_error for every later call of `operation`.
    void fail(std::string operation, std::string message);
    void clearHooks();

    [[nodiscard]] std::vector<std::string> calls() const;
    [[nodiscard]] std::size_t count(std::string_view operation) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::map<std::string, std::function<void()>, std::less<>> hooks_;
};

}  // namespace cartavo::testing
