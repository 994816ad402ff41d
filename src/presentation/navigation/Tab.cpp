#include "presentation/navigation/Tab.h"

namespace cartavo::presentation {

std::string_view name(Tab tab) noexcept {
    switch (tab) {
        case Tab::Scan: return "Scan";
        case Tab::LookUp: return "LookUp";
        case Tab::Own: return "Own";
    }
    return "Scan";
}

std::optional<Tab> tabFromName(std::string_view text) noexcept {
    for (const Tab tab : TAB_ENTRIES) {
        if (name(tab) == text) return tab;
    }
    return std::nullopt;
}

Screen rootScreen(Tab tab) noexcept {
    switch (tab) {
        case Tab::Scan: return Screen::Scanner{};
        case Tab::LookUp: return Screen::LookUp{};
        case Tab::Own: return Screen::Own{};
    }
    return Screen::Scanner{};
}

}  // namespace cartavo::presentation
