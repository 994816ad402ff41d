#include "di/HostOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "presentation/adaptive/WindowFoldBridge.h"
#include "presentation/theme/FontScale.h"

namespace cartavo::di {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<FoldOption> parseFoldOption(std::string_view text) {
    const std::vector<std::string_view> parts = split(text, ',');
    if (parts.size() != 4 && !(parts.size() == 5 && parts[4] == "flat")) return std::nullopt;
    double edges[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> edge = number(parts[i]);
        if (!edge) return std::nullopt;
        edges[i] = *edge;
    }
    const auto [left, top, right, bottom] = edges;
    if (right < left || bottom < top) return std::nullopt;
    return FoldOption{left, top, right, bottom, bottom - top >= right - left, parts.size() == 4};
}

std::optional<std::string> galleryPage(std::string_view text) {
    if (text == GALLERY_PAGES[0]) return std::string();
    if (std::ranges::find(GALLERY_PAGES, text) == std::end(GALLERY_PAGES)) return std::nullopt;
    return std::string(text);
}

std::string galleryPageList() {
    std::string list;
    for (const std::string_view page : GALLERY_PAGES) {
        if (!list.empty()) list += ", ";
        list += page;
    }
    return list;
}

void applyFold(const FoldOption& fold) {
    presentation::WindowFoldBridge::shared().setFold(fold.left, fold.top, fold.right, fold.bottom,
                                                     fold.vertical, fold.separating);
}

bool applyFontScale(double factor) {
    return presentation::setFontScale(factor);
}

bool goToDestination(presentation::Navigator& navigator, std::string_view text) {
    using presentation::Screen;
    std::optional<presentation::Tab> tab = presentation::tabFromName(text);
    const std::optional<Screen> screen = presentation::screenFromString(text);
    for (const presentation::Tab each : presentation::TAB_ENTRIES) {
        if (screen && *screen == presentation::rootScreen(each)) tab = each;
    }
    if (tab) {
        navigator.selectTab(*tab);
        return true;
    }
    if (!screen) return false;
    navigator.goTo(*screen);
    return true;
}

void typeIntoSearch(presentation::LookUpViewModel& search, std::string_view text) {
    const size_t at = text.rfind('@');
    search.onTextChanged(std::string(text.substr(0, at)));
    if (at != std::string_view::npos && at + 1 < text.size()) {
        search.onConsoleSelected(std::string(text.substr(at + 1)));
    }
}

std::string chosenPlatform(int argc, const char* const* argv,
                           const std::function<const char*(const char*)>& env) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        for (const std::string_view flag : {"-platform", "--platform"}) {
            if (arg == flag && i + 1 < argc) return argv[i + 1];
            if (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=') {
                return std::string(arg.substr(flag.size() + 1));
            }
        }
    }
    const char* variable = env("QT_QPA_PLATFORM");
    return variable != nullptr ? variable : "";
}

bool hasGraphicalSession(std::string_view platform,
                         const std::function<const char*(const char*)>& env) {
    const auto set = [&env](const char* name) {
        const char* value = env(name);
        return value != nullptr && *value != '\0';
    };
    // A list such as "wayland;xcb" tries each in turn; the name before ':' carries options.
    bool any = false;
    while (!platform.empty()) {
        const std::string_view entry = platform.substr(0, platform.find(';'));
        platform.remove_prefix(std::min(platform.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name.empty()) continue;
        any = true;
        if (name == "xcb") {
            if (set("DISPLAY")) return true;
        } else if (name.starts_with("wayland")) {
            if (set("WAYLAND_DISPLAY")) return true;
        } else {
            return true;
        }
    }
    return !any && (set("DISPLAY") || set("WAYLAND_DISPLAY"));
}

}  // namespace cartavo::di
