#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "presentation/Listeners.h"
#include "presentation/navigation/Screen.h"
#include "presentation/navigation/Tab.h"

namespace cartavo::presentation {

/// One place on a stack: a screen and the key of the page shown for it. Each push gets a key of
/// its own, so two equal screens on the stacks (two settings pages) are two pages, each with its
/// own state; the price page replaced by the same scan's keeps its key.
struct BackStackEntry {
    Screen screen;
    uint64_t key = 0;
    bool operator==(const BackStackEntry&) const = default;
};

/// Decides which screen is shown: one back stack per tab and one overlay of modal screens over
/// whichever tab is current. A tab stack is never empty (its root stays), tab stacks hold only
/// screens that are not modal, the overlay only modal ones, and the overlay never holds two price
/// pages one directly above the other. Nothing of it is stored: each launch starts at the start
/// tab's root with an empty overlay.
///
/// Main thread only; observers are called on it synchronously after every change.
class Navigator {
public:
    /// Without a camera there is no Scan tab and the title search is the start tab.
    explicit Navigator(bool hasCamera);
    Navigator(const Navigator&) = delete;
    Navigator& operator=(const Navigator&) = delete;

    /// The tabs of this device in declaration order; fixed.
    [[nodiscard]] const std::vector<Tab>& tabs() const noexcept { return tabs_; }
    [[nodiscard]] Tab currentTab() const noexcept { return current_; }
    [[nodiscard]] Tab startTab() const noexcept { return start_; }
    [[nodiscard]] bool hasScanTab() const noexcept;

    /// The current tab's stack from its root up, then the overlay from bottom to top; never empty.
    [[nodiscard]] std::vector<Screen> backStack() const;
    /// The same with the key of each page.
    [[nodiscard]] std::vector<BackStackEntry> backStackEntries() const;
    /// Every page kept: each tab's stack in tab order, then the overlay.
    [[nodiscard]] std::vector<BackStackEntry> allEntries() const;
    /// The screen on top.
    [[nodiscard]] Screen current() const;
    /// True exactly when goBack would do something.
    [[nodiscard]] bool canGoBack() const noexcept;
    [[nodiscard]] bool isModalActive() const noexcept { return !overlay_.empty(); }
    /// The overlay holds a page that is not a price page.
    [[nodiscard]] bool isPageOpen() const noexcept;
    /// The scans of every price page on any stack.
    [[nodiscard]] std::set<int64_t> openPrices() const;

    /// Shows `screen` on top: a modal one on the overlay, another on the current tab's stack; a
    /// price page over a price page replaces it.
    void goTo(const Screen& screen);
    /// Undoes one step: closes the top of the overlay, else pops the current tab's stack, else
    /// returns to the start tab. False when there was nothing to undo.
    bool goBack();
    /// Leaves the page of `key` wherever it stands, keeping the pages above and below it, as
    /// going back from it would if it were on top: a page that ends itself (the lot page) closes
    /// rather than the page shown beside it. A price page left directly above another replaces
    /// it. A tab's root or a key no stack holds changes nothing; false then.
    bool close(uint64_t key);
    /// Closes the overlay and switches to `tab`; the current tab returns to its root. A tab this
    /// device lacks changes nothing.
    void selectTab(Tab tab);

    [[nodiscard]] Listeners::Observation observe(std::function<void()> onChange) {
        return listeners_.add(std::move(onChange));
    }

private:
    [[nodiscard]] std::vector<BackStackEntry>& stackOf(Tab tab);
    [[nodiscard]] const std::vector<BackStackEntry>& stackOf(Tab tab) const;
    [[nodiscard]] BackStackEntry entry(const Screen& screen) { return {screen, nextKey_++}; }

    std::vector<Tab> tabs_;
    Tab start_;
    std::vector<std::vector<BackStackEntry>> stacks_;  // one per tab of tabs_, in that order
    std::vector<BackStackEntry> overlay_;
    Tab current_;
    uint64_t nextKey_ = 1;
    Listeners listeners_;
};

}  // namespace cartavo::presentation
