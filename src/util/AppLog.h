#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace cartavo::util {

/// The debug log: one line "[tag] message" on standard output per event, and only when the build
/// was configured with DEBUG_LOGGING. A disabled log builds no text: pass the message as a
/// callable, which runs only when the log is on. Every message has its secret query values
/// masked (redactSecrets) before it is written, so that a failure text quoting an address with a
/// key in it is safe to log as it is.
///
///     AppLog::log("SessionApiKeys", [&] { return "keys loaded from Firebase: " + toString(keys);
///     });
///
/// Safe from any thread; lines from different threads are not ordered.
class AppLog {
public:
    /// Copied from the build setting on first use and fixed afterwards.
    [[nodiscard]] static bool enabled() noexcept;

    /// Writes the line when the log is enabled.
    static void write(std::string_view tag, std::string_view message);

    template <class BuildMessage>
    requires std::is_invocable_v<BuildMessage>
    static void log(std::string_view tag, BuildMessage&& buildMessage) {
        if (enabled()) write(tag, std::invoke(std::forward<BuildMessage>(buildMessage)));
    }

    /// For tests: while alive, the log is on or off as given and its lines go to `lines`, one
    /// string per line without the line end. Captures do not nest.
    class Capture {
    public:
        explicit Capture(bool enabled = true);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        [[nodiscard]] std::vector<std::string> lines() const;
    };
};

}  // namespace cartavo::util
