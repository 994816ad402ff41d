#pragma once

#include <condition_variable>
#include <mutex>

struct sqlite3_vfs;

namespace cartavo::testing {

/// Lets a test see the moment a connection waits for another's lock: while it lives, SQLite's
/// default file system is a copy of the usual one whose sleep (what a busy wait does between
/// tries) is counted first. Connections opened while it lives use it. One at a time.
class BusyWaitWatch {
public:
    BusyWaitWatch();
    ~BusyWaitWatch();
    BusyWaitWatch(const BusyWaitWatch&) = delete;
    BusyWaitWatch& operator=(const BusyWaitWatch&) = delete;

    /// Blocks until some connection has begun waiting on a lock.
    void awaitWaiter();

private:
    static int sleep(sqlite3_vfs* vfs, int microseconds);

    sqlite3_vfs* real_;
    struct Vfs;
    Vfs* vfs_;
    std::mutex mutex_;
    std::condition_variable woken_;
    int waits_ = 0;
};

}  // namespace cartavo::testing
