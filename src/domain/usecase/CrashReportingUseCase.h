#pragma once

#include "domain/repository/CrashReporter.h"
#include "domain/repository/SettingsRepository.h"

namespace cartavo::domain {

/// The user's crash-reporting choice, saved and applied to the host's reporter. Plain calls.
class CrashReportingUseCase {
public:
    CrashReportingUseCase(SettingsRepository& settings, CrashReporter& reporter)
        : settings_(settings), reporter_(reporter) {}

    /// Saves the choice, then applies it.
    void invoke(bool enabled) const {
        settings_.setCrashReporting(enabled);
        reporter_.setCollectionEnabled(enabled);
    }
    /// Applies the saved choice (start-up, before the first screen).
    void applySaved() const { reporter_.setCollectionEnabled(settings_.currentCrashReporting()); }

private:
    SettingsRepository& settings_;
    CrashReporter& reporter_;
};

}  // namespace cartavo::domain
