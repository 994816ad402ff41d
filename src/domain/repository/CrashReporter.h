#pragma once

namespace cartavo::domain {

/// The host's crash reporter.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    /// Switches the collection of crash reports on or off; does nothing when no crash reporter
    /// is installed. A plain call from any thread that does not fail.
    virtual void setCollectionEnabled(bool enabled) = 0;
};

}  // namespace cartavo::domain
