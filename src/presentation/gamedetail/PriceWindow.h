#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "presentation/components/GameEntryFields.h"
#include "presentation/ownedcopy/OwnedCopyFields.h"

namespace cartavo::presentation {

// The dialog open over a price page, kept by its view model so that it survives the page
// leaving the screen for a while. A window owns the field holders its dialog edits; two windows
// are equal when they are the same dialog over the same holders.

/// The correction of the game, with the entry fields of the game entry dialog.
struct FixWindow {
    std::shared_ptr<GameEntryFields> entry;
    bool operator==(const FixWindow&) const = default;
};

/// The listing draft.
struct DraftWindow {
    bool operator==(const DraftWindow&) const = default;
};

/// Adding a copy of the game to the collection.
struct OwnWindow {
    std::shared_ptr<OwnedCopyFields> copy;
    bool operator==(const OwnWindow&) const = default;
};

/// Editing or removing one owned item.
struct EditOwnedWindow {
    int64_t ownedId = 0;
    std::shared_ptr<OwnedCopyFields> copy;
    bool operator==(const EditOwnedWindow&) const = default;
};

using PriceWindow = std::variant<FixWindow, DraftWindow, OwnWindow, EditOwnedWindow>;

/// A holder for a window: deleted through the event loop, since a dialog that is closing may
/// still read it.
template <class Fields, class... Args>
[[nodiscard]] std::shared_ptr<Fields> makeWindowFields(Args&&... args) {
    return std::shared_ptr<Fields>(new Fields(std::forward<Args>(args)...),
                                   [](Fields* fields) { fields->deleteLater(); });
}

}  // namespace cartavo::presentation
