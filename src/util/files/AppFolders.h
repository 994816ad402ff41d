#pragma once

#include <filesystem>

namespace cartavo::util {

/// The app's own folders on this machine. Each call resolves the folder again from the
/// environment (nothing is cached), creates it when missing with owner-only rights (0700) and
/// returns its absolute path. Safe from any thread.
///
/// Throws `std::runtime_error` when the folder can be neither found nor created (no HOME, a file
/// in its place, no rights); nothing is left behind then. A folder that exists but cannot be
/// written is returned as it is (see ensurePrivate).
class AppFolders {
public:
    /// The data folder: `$XDG_DATA_HOME/cartavo`, else `$HOME/.local/share/cartavo`. Holds the
    /// database, the photo folder and the settings file.
    [[nodiscard]] static std::filesystem::path data();

    /// A temporary folder private to this user, on disk: `$XDG_CACHE_HOME/cartavo/tmp`, else
    /// `$HOME/.cache/cartavo/tmp`. Never `$XDG_RUNTIME_DIR` (a tmpfs in memory, too small for a
    /// backup archive) nor a predictable name in a shared `/tmp`.
    [[nodiscard]] static std::filesystem::path temporary();

    /// Creates `folder` (and missing parents, each 0700) when missing, and sets the rights of an
    /// existing one to 0700 where they differ. A folder whose rights cannot be changed is
    /// accepted only when this process cannot write into it (a read-only mount, another
    /// owner's folder): then nothing is stored there and its rights stay as they are. Throws
    /// `std::system_error` (a `std::runtime_error`) when it cannot be made or restricted, and
    /// `std::runtime_error` when it is not a folder.
    static void ensurePrivate(const std::filesystem::path& folder);

    /// Whether this process may create and replace files in `folder`: false on a read-only
    /// file system or without the rights.
    [[nodiscard]] static bool isWritable(const std::filesystem::path& folder);
};

}  // namespace cartavo::util
