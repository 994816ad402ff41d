#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "domain/model/OwnedItem.h"
#include "presentation/collection/OwnFilters.h"

namespace cartavo::presentation {

/// The collection prepared for filtering again and again: each item's lower-cased title, notes
/// and console name and its consoleId are worked out once, so a change of the search text, the
/// console or the order costs a scan and a sort, not a case mapping per item. Immutable once
/// made; safe to read from any thread.
class OwnedIndex {
public:
    OwnedIndex() = default;
    explicit OwnedIndex(std::vector<domain::OwnedItem> items);

    [[nodiscard]] const std::vector<domain::OwnedItem>& items() const noexcept { return items_; }
    /// The positions in items() of what applyFilters (OwnFilters.h) gives, in its order.
    [[nodiscard]] std::vector<std::size_t> apply(const OwnFilters& filters,
                                                 std::string_view currency) const;

private:
    struct Keys {
        std::string title;
        std::string notes;
        std::string platform;
        std::string console;
    };

    std::vector<domain::OwnedItem> items_;
    std::vector<Keys> keys_;
};

}  // namespace cartavo::presentation
