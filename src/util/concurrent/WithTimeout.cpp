#include "util/concurrent/WithTimeout.h"

#include <string>

namespace cartavo::util {

TimeoutError::TimeoutError(std::chrono::nanoseconds limit)
    : std::runtime_error(
        "timed out after "
        + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count())
        + " ms"),
      limit_(limit) {}

}  // namespace cartavo::util
