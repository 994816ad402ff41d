#pragma once

#include "util/concurrent/Dispatcher.h"

namespace cartavo::util {

/// The process-wide pools, made on first use and never destroyed (their threads may be idle in
/// them while the process exits). The main dispatcher is not here: the platform layer makes it,
/// and the composition root hands it on.
class Dispatchers {
public:
    /// A ThreadPool with one thread per core, for CPU-bound work.
    static Dispatcher& background();
    /// An ElasticThreadPool for work that blocks: files, network, waiting loops, and the threads
    /// that the kit's streams collect on.
    static Dispatcher& io();
};

}  // namespace cartavo::util
