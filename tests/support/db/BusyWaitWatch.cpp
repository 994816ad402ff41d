#include "support/db/BusyWaitWatch.h"

#include <sqlite3.h>

#include <stdexcept>

namespace cartavo::testing {

struct BusyWaitWatch::Vfs {
    sqlite3_vfs vfs;
    BusyWaitWatch* owner;
};

BusyWaitWatch::BusyWaitWatch() : real_(sqlite3_vfs_find(nullptr)), vfs_(new Vfs{*real_, this}) {
    if (real_ == nullptr) throw std::runtime_error("SQLite has no file system");
    // Everything but the name and the sleep is the usual file system's, its data included.
    vfs_->vfs.zName = "busy-wait-watch";
    vfs_->vfs.pNext = nullptr;
    vfs_->vfs.xSleep = &BusyWaitWatch::sleep;
    if (sqlite3_vfs_register(&vfs_->vfs, 1) != SQLITE_OK) {
        delete vfs_;
        throw std::runtime_error("cannot register the watching file system");
    }
}

BusyWaitWatch::~BusyWaitWatch() {
    sqlite3_vfs_unregister(&vfs_->vfs);
    sqlite3_vfs_register(real_, 1);
    delete vfs_;
}

int BusyWaitWatch::sleep(sqlite3_vfs* vfs, int microseconds) {
    // The Vfs starts with the sqlite3_vfs that SQLite hands back.
    BusyWaitWatch& self = *reinterpret_cast<Vfs*>(vfs)->owner;
    {
        std::lock_guard lock(self.mutex_);
        ++self.waits_;
    }
    self.woken_.notify_all();
    return self.real_->xSleep(self.real_, microseconds);
}

void BusyWaitWatch::awaitWaiter() {
    std::unique_lock lock(mutex_);
    woken_.wait(lock, [&] { return waits_ > 0; });
}

}  // namespace cartavo::testing
