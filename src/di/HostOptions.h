#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/navigation/Navigator.h"
#include "presentation/search/LookUpViewModel.h"

namespace cartavo::di {

/// A hinge region given on the host's command line (`--fold`), in window pixels.
struct FoldOption {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool vertical = false;
    bool separating = true;
    bool operator==(const FoldOption&) const = default;
};

/// Reports `fold` as the window's hinge to every layout (on the GUI thread, before the window is
/// made).
void applyFold(const FoldOption& fold);

/// Draws text `factor` times its size from now on; false (and nothing changes) outside 0.5 to 3.
[[nodiscard]] bool applyFontScale(double factor);

/// "LEFT,TOP,RIGHT,BOTTOM" with an optional ",flat": the region runs from top to bottom when it
/// is at least as high as it is wide (as a device's hinge does), and separates the halves unless
/// flat. None for any other text, or a region whose edges are not finite and in order.
[[nodiscard]] std::optional<FoldOption> parseFoldOption(std::string_view text);

/// The pages of the component gallery (`--gallery`), as its QML names them: "all" shows every
/// component, the others one dialog or strip over them.
inline constexpr std::string_view GALLERY_PAGES[] = {"all", "choiceDialog", "entryDialog",
                                                     "recentStrip", "requiredUpdate"};

/// The gallery's page for the text of `--gallery` ("" for "all"); none for a page it lacks.
[[nodiscard]] std::optional<std::string> galleryPage(std::string_view text);

/// GALLERY_PAGES as `--help` and the error lines list them: "all, choiceDialog, ...".
[[nodiscard]] std::string galleryPageList();

/// Applies one destination of `--go`: a tab's name ("Own") or the text form of its root screen
/// selects that tab, any other screen's text form ("Settings",
/// "ScannedGameDetail(scannedGameId=7)") goes to it. False for a text that names none.
[[nodiscard]] bool goToDestination(presentation::Navigator& navigator, std::string_view text);

/// Applies `--search`: "TEXT" types TEXT into the title search, "TEXT@KEY" also narrows it to
/// the console of that catalog key ("snes"). An empty key leaves all consoles.
void typeIntoSearch(presentation::LookUpViewModel& search, std::string_view text);

/// The Qt platform the command line (`-platform NAME`, `--platform NAME`, `-platform=NAME`) or
/// else QT_QPA_PLATFORM chooses; empty for Qt's own choice. `env` reads a variable (null when
/// unset).
[[nodiscard]] std::string chosenPlatform(int argc, const char* const* argv,
                                         const std::function<const char*(const char*)>& env);

/// Whether `platform` (as chosenPlatform gives it) can open a window in this session: the
/// desktop platforms need their display server's variable (DISPLAY for xcb, WAYLAND_DISPLAY for
/// wayland, either for Qt's own choice); every other platform (offscreen, vnc, eglfs) needs none.
[[nodiscard]] bool hasGraphicalSession(std::string_view platform,
                                       const std::function<const char*(const char*)>& env);

}  // namespace cartavo::di
