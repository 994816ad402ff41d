#include "presentation/collection/ValueRefreshState.h"

#include <algorithm>

#include "i18n/Strings.h"

namespace cartavo::presentation {

namespace {

template <class... F>
struct Visitor : F... {
    using F::operator()...;
};

}  // namespace

std::string RefreshDone::message() const {
    const auto& own = i18n::Strings::instance().current().own();
    if (!outcome) {
        return own.pricesUpdateFailed(error ? std::optional<std::string_view>(*error)
                                            : std::nullopt);
    }
    return std::visit(
        Visitor{[&](const domain::Updated& o) { return own.pricesUpdated(o.valued, o.total); },
                [&](const domain::NoPriceSources&) { return std::string(own.pricesUnavailable()); },
                [&](const domain::Limited& o) { return own.pricesLimitReached(o.valued, o.total); },
                // Every source failed for every game: a failure without a reason of its own.
                [&](const domain::SourcesFailed&) {
                    return own.pricesUpdateFailed(std::nullopt);
                }},
        *outcome);
}

bool isSilent(bool automatic, const std::optional<domain::ValueRefreshOutcome>& outcome) {
    if (!automatic) return false;
    if (!outcome) return true;
    return std::visit(Visitor{[](const domain::Updated& o) { return o.valued == 0; },
                              [](const domain::NoPriceSources&) { return true; },
                              [](const domain::Limited& o) { return o.valued == 0; },
                              [](const domain::SourcesFailed&) {
                                  return true;
                              }},
                      *outcome);
}

std::optional<std::string> statusLine(const ValueRefreshState& state,
                                      const domain::OwnSummary& summary) {
    const auto& own = i18n::Strings::instance().current().own();
    return std::visit(
        Visitor{[&](const RefreshRunning& r) -> std::optional<std::string> {
                    if (r.total <= 0) return std::nullopt;
                    // The use case reports the count handled before each item and the total
                    // at the end; the line names the item in hand, up to the last one.
                    const int32_t current = std::clamp(r.done, 0, r.total - 1) + 1;
                    return own.updatingProgress(current, r.total);
                },
                [](const RefreshDone& d) -> std::optional<std::string> { return d.message(); },
                [&](const RefreshIdle&) -> std::optional<std::string> {
                    if (summary.unvaluedCount < 1) return std::nullopt;
                    return own.unvaluedCount(summary.unvaluedCount);
                }},
        state);
}

std::optional<double> progressFraction(const ValueRefreshState& state) {
    const auto* running = std::get_if<RefreshRunning>(&state);
    if (!running || running->total <= 0) return std::nullopt;
    return std::clamp(static_cast<double>(running->done) / running->total, 0.0, 1.0);
}

}  // namespace cartavo::presentation
