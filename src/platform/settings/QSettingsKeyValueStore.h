#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings/KeyValueStore.h"
#include "util/concurrent/Dispatcher.h"
#include "util/concurrent/Dispatchers.h"

namespace cartavo::platform {

/// The settings store of the desktop: an INI file "settings.ini" in the given folder (the data
/// folder in the app, a temporary one in tests), written through QSettings. The values are read
/// once, when the store is made, and served from memory. A change is seen by every reader at
/// once; the file is written afterwards on the io dispatcher, by an atomic replace, so that the
/// calling thread (the UI thread, for a change of appearance, language or market) never waits
/// for the disk. Writes happen one at a time in the order of the changes, each taking every
/// change not yet written, so the file always ends with the last one; flush() waits for them,
/// and the destructor flushes, so nothing set before shutdown is lost. A crash loses at most the
/// changes not yet written and never leaves half a file. The file holds the backend's refresh
/// token, so it is made and kept readable and writable by its owner only (0600).
///
/// Same thread contract as data::KeyValueStore. One store per file and process: two stores over
/// one file would not see each other's changes in their streams.
class QSettingsKeyValueStore final : public data::KeyValueStore {
public:
    static constexpr std::string_view FILE_NAME = "settings.ini";

    /// Opens the file in `folder`, creating the folder (0700) and an empty file (0600) when
    /// missing, and narrowing the rights of an existing file to 0600. Throws std::runtime_error
    /// when the folder or the file cannot be made; nothing is changed then. In a folder this
    /// process cannot write, a missing file gives an empty store and rights that cannot be
    /// changed stay as they are (its changes then live for this process only, and each failed
    /// write is logged). `writes` runs the writes of the file (a test's own queue).
    explicit QSettingsKeyValueStore(const std::filesystem::path& folder,
                                    util::Dispatcher& writes = util::Dispatchers::io());
    /// Flushes.
    ~QSettingsKeyValueStore() override;

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

    /// Writes every change made so far that is not yet in the file, and returns once it is
    /// there (or the write failed, which is logged). Blocks; any thread but the UI thread, or
    /// the UI thread at shutdown.
    void flush();

protected:
    [[nodiscard]] std::optional<std::string> load(std::string_view key) const override;
    void save(
        const std::vector<std::pair<std::string, std::optional<std::string>>>& changes) override;

private:
    using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
    /// What the writes share with the store; held by each scheduled write, which may run after
    /// the store is gone.
    struct Writer;

    std::filesystem::path file_;
    util::Dispatcher& writes_;
    // The values as the readers see them; guarded by the base's lock, under which load and
    // save run.
    std::map<std::string, std::string, std::less<>> values_;
    std::shared_ptr<Writer> writer_;
};

}  // namespace cartavo::platform
