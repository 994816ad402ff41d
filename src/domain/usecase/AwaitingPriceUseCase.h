#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "domain/model/GamePricing.h"
#include "domain/model/ScannedGame.h"
#include "domain/repository/ApiKeyRepository.h"
#include "domain/repository/AwaitingPriceRepository.h"
#include "util/concurrent/Flow.h"

namespace cartavo::domain {

/// Owns the rule that decides, after each pricing attempt, whether a scan belongs to the set of
/// scans waiting for a price, and lets screens observe that set. Plain calls from any thread;
/// every decision reads the set and the key status afresh.
class AwaitingPriceUseCase {
public:
    /// What one pricing attempt told the waiting rule. A default value is an attempt that threw.
    struct Attempt {
        /// An answer came back and it was not `unanswered`.
        bool answered = false;
        /// Every source reported itself not configured.
        bool noSourceConfigured = false;

        /// Read from an answer before the answer is handed on.
        [[nodiscard]] static Attempt of(const GamePricing& prices) noexcept;
    };

    AwaitingPriceUseCase(AwaitingPriceRepository& awaiting, ApiKeyRepository& keys)
        : awaiting_(awaiting), keys_(keys) {}

    /// The waiting set, as AwaitingPriceRepository::observe gives it.
    [[nodiscard]] util::Flow<std::set<int64_t>> observe() const { return awaiting_.observe(); }

    /// Applies the rule to one attempt: `prices` is none when the attempt threw. A scan is kept
    /// waiting when the attempt threw or came back unanswered, or when no source was configured
    /// while the keys may still come (Loading, or Unavailable and retrying); it is dropped
    /// otherwise. Keeping adds a scan without a price snapshot and leaves one with a snapshot
    /// alone; dropping removes it.
    void note(const ScannedGame& scan, const std::optional<GamePricing>& prices) const;
    /// The same with the attempt already read from its answer.
    void note(const ScannedGame& scan, Attempt attempt) const;

private:
    AwaitingPriceRepository& awaiting_;
    ApiKeyRepository& keys_;
};

}  // namespace cartavo::domain
