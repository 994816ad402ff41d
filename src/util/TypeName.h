#pragma once

#include <exception>
#include <string>

namespace cartavo::util {

/// The class name of a failure without namespaces or template arguments ("runtime_error",
/// "GeminiHttpException"), for log lines; "null" when the name cannot be read. Safe from any
/// thread.
[[nodiscard]] std::string simpleTypeName(const std::exception& failure);

}  // namespace cartavo::util
