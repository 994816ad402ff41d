#pragma once

#include <functional>

namespace cartavo::testing {

/// What `work` returns when run in a child process as the user "nobody" (65534), which cannot
/// write into or change the rights of root's files: for tests of read-only folders, which root
/// could write all the same. 101 when `work` threw, 102 when the child could not become nobody.
/// The caller must be root; the child ends with _exit, running no destructors of the parent's.
[[nodiscard]] int asNobody(const std::function<int()>& work);

}  // namespace cartavo::testing
