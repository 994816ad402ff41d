#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings/KeyValueStore.h"

class QSettings;

namespace cartavo::platform {

/// The settings store of the desktop: an INI file "settings.ini" in the given folder (the data
/// folder in the app, a temporary one in tests), written through QSettings. Every change is saved
/// to the file before the call returns, by an atomic replace, so a crash loses nothing already
/// set and never leaves half a file. The file holds the backend's refresh token, so it is made
/// and kept readable and writable by its owner only (0600).
///
/// Same thread contract as data::KeyValueStore. One store per file and process: two stores over
/// one file would not see each other's changes in their streams.
class QSettingsKeyValueStore final : public data::KeyValueStore {
public:
    static constexpr std::string_view FILE_NAME = "settings.ini";

    /// Opens the file in `folder`, creating the folder (0700) and an empty file (0600) when
    /// missing, and narrowing the rights of an existing file to 0600. Throws std::runtime_error
    /// when the folder or the file cannot be made; nothing is changed then.
    explicit QSettingsKeyValueStore(const std::filesystem::path& folder);
    ~QSettingsKeyValueStore() override;

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

protected:
    [[nodiscard]] std::optional<std::string> load(std::string_view key) const override;
    void save(
        const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) override;

private:
    std::filesystem::path file_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace cartavo::platform
