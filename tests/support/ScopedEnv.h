#pragma once

#include <optional>
#include <string>

namespace cartavo::testing {

/// Sets (or, with none, unsets) an environment variable for its lifetime and puts the old value
/// back. Environment changes are process-wide: only for tests that run one at a time.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace cartavo::testing
