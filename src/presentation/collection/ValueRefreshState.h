#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "domain/model/OwnSummary.h"
#include "domain/usecase/ValueRefreshOutcome.h"

namespace cartavo::presentation {

// The state of the collection's value refresh, as the Own tab shows it.

/// Nothing to show.
struct RefreshIdle {
    bool operator==(const RefreshIdle&) const = default;
};

/// A refresh runs; the numbers are those its last progress report gave.
struct RefreshRunning {
    int32_t done = 0;
    int32_t total = 0;

    bool operator==(const RefreshRunning&) const = default;
};

/// A finished run: its outcome, or (after a failure) none with the failure's message, which may
/// be none too.
struct RefreshDone {
    std::optional<domain::ValueRefreshOutcome> outcome;
    std::optional<std::string> error;

    /// The result line in the active language, read at each call.
    [[nodiscard]] std::string message() const;

    bool operator==(const RefreshDone&) const = default;
};

using ValueRefreshState = std::variant<RefreshIdle, RefreshRunning, RefreshDone>;

/// Whether a run that ended so gives the user nothing to read: an automatic run that failed,
/// found no price source, or gave no item a value. Such a run ends in RefreshIdle.
[[nodiscard]] bool isSilent(bool automatic,
                            const std::optional<domain::ValueRefreshOutcome>& outcome);

/// The summary's status line, or none: while running "Updating n of m…" with the item being
/// priced (never past the total; nothing while the total is 0), a finished run's message, else
/// the count of unvalued items when there is one.
[[nodiscard]] std::optional<std::string> statusLine(const ValueRefreshState& state,
                                                    const domain::OwnSummary& summary);

/// The progress bar's fraction, 0 to 1; none when no bar shows (not running, or a total of 0).
[[nodiscard]] std::optional<double> progressFraction(const ValueRefreshState& state);

}  // namespace cartavo::presentation
