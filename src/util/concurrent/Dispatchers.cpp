#include "util/concurrent/Dispatchers.h"

#include <algorithm>
#include <thread>

#include "util/concurrent/ElasticThreadPool.h"
#include "util/concurrent/ThreadPool.h"

namespace cartavo::util {

Dispatcher& Dispatchers::background() {
    static ThreadPool* const pool =
        new ThreadPool(std::max(2U, std::thread::hardware_concurrency()));
    return *pool;
}

Dispatcher& Dispatchers::io() {
    static ElasticThreadPool* const pool = new ElasticThreadPool();
    return *pool;
}

}  // namespace cartavo::util
