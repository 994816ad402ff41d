#pragma once

#include "domain/repository/CrashReporter.h"

namespace cartavo::data {

/// The process's CrashReporter: forwards the user's choice to the host's bridge when one is
/// installed, and does nothing otherwise. Stateless; safe from any thread.
class BridgedCrashReporter final : public domain::CrashReporter {
public:
    void setCollectionEnabled(bool enabled) override;
};

/// The one BridgedCrashReporter of the process.
[[nodiscard]] BridgedCrashReporter& createCrashReporter();

}  // namespace cartavo::data
