#include "presentation/navigation/Navigator.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace cartavo::presentation {

Navigator::Navigator(bool hasCamera) {
    for (const Tab tab : TAB_ENTRIES) {
        if (tab != Tab::Scan || hasCamera) tabs_.push_back(tab);
    }
    start_ = std::ranges::find(tabs_, TAB_START) != tabs_.end() ? TAB_START : tabs_.front();
    current_ = start_;
    for (const Tab tab : tabs_) stacks_.push_back({entry(rootScreen(tab))});
}

bool Navigator::hasScanTab() const noexcept {
    return std::ranges::find(tabs_, Tab::Scan) != tabs_.end();
}

std::vector<BackStackEntry>& Navigator::stackOf(Tab tab) {
    const auto at = std::ranges::find(tabs_, tab);
    if (at == tabs_.end()) throw std::logic_error("no stack for this tab");
    return stacks_[static_cast<size_t>(at - tabs_.begin())];
}

const std::vector<BackStackEntry>& Navigator::stackOf(Tab tab) const {
    return const_cast<Navigator*>(this)->stackOf(tab);
}

std::vector<BackStackEntry> Navigator::backStackEntries() const {
    std::vector<BackStackEntry> entries = stackOf(current_);
    entries.insert(entries.end(), overlay_.begin(), overlay_.end());
    return entries;
}

std::vector<Screen> Navigator::backStack() const {
    std::vector<Screen> screens;
    for (const BackStackEntry& entry : backStackEntries()) screens.push_back(entry.screen);
    return screens;
}

std::vector<BackStackEntry> Navigator::allEntries() const {
    std::vector<BackStackEntry> entries;
    for (const auto& stack : stacks_) entries.insert(entries.end(), stack.begin(), stack.end());
    entries.insert(entries.end(), overlay_.begin(), overlay_.end());
    return entries;
}

Screen Navigator::current() const {
    return overlay_.empty() ? stackOf(current_).back().screen : overlay_.back().screen;
}

bool Navigator::canGoBack() const noexcept {
    return !overlay_.empty() || stackOf(current_).size() >= 2 || current_ != start_;
}

bool Navigator::isPageOpen() const noexcept {
    return std::ranges::any_of(overlay_, [](const BackStackEntry& entry) {
        return !entry.screen.is<Screen::ScannedGameDetail>();
    });
}

std::set<int64_t> Navigator::openPrices() const {
    std::set<int64_t> ids;
    for (const BackStackEntry& entry : allEntries()) {
        if (const auto* detail = entry.screen.as<Screen::ScannedGameDetail>()) {
            ids.insert(detail->scannedGameId);
        }
    }
    return ids;
}

void Navigator::goTo(const Screen& screen) {
    if (screen.is<Screen::ScannedGameDetail>() && !overlay_.empty()
        && overlay_.back().screen.is<Screen::ScannedGameDetail>()) {
        // The same scan's page stays the page it was; another scan's is a new page.
        if (overlay_.back().screen == screen) return;
        overlay_.back() = entry(screen);
    } else if (screen.isModal()) {
        overlay_.push_back(entry(screen));
    } else {
        stackOf(current_).push_back(entry(screen));
    }
    listeners_.notify();
}

bool Navigator::goBack() {
    if (!overlay_.empty()) {
        overlay_.pop_back();
    } else if (auto& stack = stackOf(current_); stack.size() >= 2) {
        stack.pop_back();
    } else if (current_ != start_) {
        current_ = start_;
    } else {
        return false;
    }
    listeners_.notify();
    return true;
}

bool Navigator::close(uint64_t key) {
    const auto holds = [key](const BackStackEntry& entry) {
        return entry.key == key;
    };
    if (const auto at = std::ranges::find_if(overlay_, holds); at != overlay_.end()) {
        const auto next = overlay_.erase(at);
        // Two price pages never stand one directly above the other: the upper one is the newer.
        if (next != overlay_.end() && next != overlay_.begin()
            && next->screen.is<Screen::ScannedGameDetail>()
            && std::prev(next)->screen.is<Screen::ScannedGameDetail>()) {
            overlay_.erase(std::prev(next));
        }
        listeners_.notify();
        return true;
    }
    for (auto& stack : stacks_) {
        const auto at = std::ranges::find_if(stack, holds);
        if (at == stack.end()) continue;
        if (at == stack.begin()) return false;
        stack.erase(at);
        listeners_.notify();
        return true;
    }
    return false;
}

void Navigator::selectTab(Tab tab) {
    if (std::ranges::find(tabs_, tab) == tabs_.end()) return;
    bool changed = !overlay_.empty();
    overlay_.clear();
    if (tab == current_) {
        auto& stack = stackOf(tab);
        changed = changed || stack.size() > 1;
        stack.erase(stack.begin() + 1, stack.end());
    } else {
        current_ = tab;
        changed = true;
    }
    if (changed) listeners_.notify();
}

}  // namespace cartavo::presentation
