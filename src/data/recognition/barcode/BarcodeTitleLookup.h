#pragma once

#include <string>
#include <vector>

namespace cartavo::data {

/// Asks a marketplace which listing titles belong to a GTIN, as evidence for the recognition.
///
/// Thread contract: titlesFor may block (a network request) and is called from worker threads;
/// implementations are safe for concurrent calls. Errors: none; a lookup that knows nothing or
/// fails answers an empty list. Cancellation: throws util::Cancelled when the calling task is
/// cancelled. No time limit of its own: the caller bounds the wait.
class BarcodeTitleLookup {
public:
    virtual ~BarcodeTitleLookup() = default;

    /// Listing titles for `gtin`, possibly none.
    [[nodiscard]] virtual std::vector<std::string> titlesFor(const std::string& gtin) = 0;

    /// The lookup that knows nothing: an empty list at once for any input. One process-wide,
    /// stateless instance.
    [[nodiscard]] static BarcodeTitleLookup& none();
};

}  // namespace cartavo::data
