#pragma once

#include <mutex>
#include <vector>

#include "domain/repository/CrashReporter.h"

namespace cartavo::testing {

/// CrashReporter that remembers every switch it was given, in order.
class FakeCrashReporter final : public domain::CrashReporter {
public:
    void setCollectionEnabled(bool enabled) override;

    [[nodiscard]] std::vector<bool> switches() const;

private:
    mutable std::mutex mutex_;
    std::vector<bool> switches_;
};

}  // namespace cartavo::testing
