#pragma once

#include <cstddef>
#include <filesystem>

namespace cartavo::util {

/// A running app's claim on its private temporary folder (AppFolders::temporary()), held for
/// the life of the process, so that one start never clears files another running instance still
/// needs. The start that finds the folder unclaimed clears what earlier runs left there (a backup
/// stopped part-way by a signal, a file never handed over, a picked copy), then claims it; a
/// start beside a running instance only claims it, and leaves the clearing to a later start.
///
/// The claim is a shared lock (flock) on the folder itself, which the system releases however
/// the process ends, also on SIGKILL; the clearing takes the lock exclusively. Not inherited by
/// programs the app starts. Move-only; destroying it releases the claim.
class TemporaryFolderClaim {
public:
    /// Clears `folder` when no process claims it, then claims it. Blocking (the clearing deletes
    /// files); for start-up. Never throws: a folder that cannot be opened or locked (a file
    /// system without locks) gives a claim that holds nothing and clears nothing.
    [[nodiscard]] static TemporaryFolderClaim claim(const std::filesystem::path& folder) noexcept;

    TemporaryFolderClaim(TemporaryFolderClaim&& other) noexcept;
    TemporaryFolderClaim& operator=(TemporaryFolderClaim&& other) noexcept;
    TemporaryFolderClaim(const TemporaryFolderClaim&) = delete;
    TemporaryFolderClaim& operator=(const TemporaryFolderClaim&) = delete;
    ~TemporaryFolderClaim();

    /// Whether this process holds the folder.
    [[nodiscard]] bool held() const noexcept { return fd_ >= 0; }
    /// The entries this claim cleared from the folder (each file or folder counts once).
    [[nodiscard]] size_t cleared() const noexcept { return cleared_; }

private:
    TemporaryFolderClaim(int fd, size_t cleared) noexcept : fd_(fd), cleared_(cleared) {}

    int fd_ = -1;
    size_t cleared_ = 0;
};

}  // namespace cartavo::util
